#include "QuorUI/onboarding/SetupSheetContent.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserText.hpp"

namespace quor {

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

std::string SetupSheetContent::stepTitle(const SetupSession& session, const SetupStep& step) {
  const bool oneFolder = std::ranges::all_of(
      session.steps, [&](const SetupStep& each) { return each.id.directory == session.steps.front().id.directory; });
  if (oneFolder) return step.title;
  return step.title + " · " + oneLine(BrowserText::relativeFolder(step.id.directory, session.project.root));
}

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
