/*
 * Turns a setup session into the words, symbols and button set that the sheet shows, without
 * touching widgets or keeping state. The phase decides the headings and buttons, a step's folder
 * decides how its title is worded, and its status gives a symbol and a spoken name.
 */
#include "QuorUI/onboarding/SetupSheetContent.hpp"

#include <algorithm>
#include <filesystem>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserText.hpp"

namespace quor {

// The name is brought to one line first, as it goes into the headings. Only the failed phase
// passes on a failure, so the error row stays hidden in the other two.
SetupSheetContent SetupSheetContent::of(const SetupSession& session) {
  const std::string name = oneLine(session.project.name);
  switch (session.phase.kind) {
    case SetupSession::Phase::Kind::confirm:
      return {"Set up " + name, name + " needs its dependencies before it can run. This happens once.", 3,
              Buttons::cancelAndRun, std::nullopt};
    case SetupSession::Phase::Kind::running:
      return {"Setting up " + name + "\u2026",
              "Installing what " + name + " needs. It starts as soon as this is done.", 6, Buttons::stop,
              std::nullopt};
    case SetupSession::Phase::Kind::failed:
      return {"Set up " + name, "Setup stopped. Fix the problem below and try again.", 3, Buttons::closeAndLogs,
              session.phase.failure};
  }
  return {};
}

namespace {

// A step without a folder of its own runs in the directory its id carries.
std::filesystem::path runsIn(const SetupStep& step) {
  return step.folder.empty() ? std::filesystem::path(step.id.directory) : step.folder;
}

// Compares the paths as text, without following links on disk. With the root /home/robin/shop,
// /home/robin/shop-old becomes ../shop-old and lies outside, though it begins with the same
// letters; the root itself becomes "." and lies inside. An empty result means no relative path
// exists, and counts as outside.
bool liesIn(const std::filesystem::path& folder, const std::filesystem::path& root) {
  const auto relative = folder.lexically_normal().lexically_relative(root.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string SetupSheetContent::stepTitle(const SetupSession& session, const SetupStep& step) {
  // An install that runs outside the project (for the workspace it belongs to) reaches beyond
  // what the person chose to set up: where it runs is always said.
  if (!liesIn(runsIn(step), session.project.root)) return step.title + " in " + oneLine(runsIn(step).string());
  // Steps outside the project count here too, so one of them is enough for the inner steps to name
  // their folders.
  const bool oneFolder = std::ranges::all_of(
      session.steps, [&](const SetupStep& each) { return runsIn(each) == runsIn(session.steps.front()); });
  if (oneFolder) return step.title;
  return step.title + " · " + oneLine(BrowserText::relativeFolder(runsIn(step), session.project.root));
}

// No symbol means the step is running, and the row shows its spinner instead.
std::optional<std::string> SetupSheetContent::statusSymbol(SetupStep::Status status) {
  switch (status) {
    case SetupStep::Status::pending: return "circle.dashed";
    case SetupStep::Status::running: return std::nullopt;
    case SetupStep::Status::done: return "checkmark.circle.fill";
    case SetupStep::Status::failed: return "xmark.circle.fill";
  }
  return std::nullopt;
}

std::string SetupSheetContent::statusName(SetupStep::Status status) {
  switch (status) {
    case SetupStep::Status::pending: return "Pending";
    case SetupStep::Status::running: return "Running";
    case SetupStep::Status::done: return "Done";
    case SetupStep::Status::failed: return "Failed";
  }
  return {};
}

}  // namespace quor
