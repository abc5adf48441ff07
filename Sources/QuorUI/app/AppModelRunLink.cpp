// The run link of the Quick Launch widget.
#include <algorithm>
#include <cstdio>

#include "QuorKit/Utf8.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/RunLink.hpp"

namespace quor {
namespace {

// The link as it may be printed: control characters would reach the terminal.
std::string printable(std::string text) {
  std::ranges::replace_if(text, [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
  return text;
}

void ignore(const std::string& url, const char* reason) {
  std::fprintf(stderr, "Brantic: ignored link %s: %s\n", printable(url).c_str(), reason);
}

// Both when offered, else the first action a link can run: Flutter needs a device it cannot
// choose.
std::optional<RunAction> linkAction(const std::vector<RunAction>& actions) {
  std::vector<RunAction> usable;
  std::ranges::copy_if(actions, std::back_inserter(usable), [](RunAction action) { return action != RunAction::flutter; });
  if (std::ranges::find(usable, RunAction::both) != usable.end()) return RunAction::both;
  if (usable.empty()) return std::nullopt;
  return usable.front();
}

// The project a link names. The widgets read ids from JSON, which carries the bytes of a folder
// name that is not UTF-8 as U+FFFD: such an id names the one project whose id reads the same.
std::optional<Project> linkedProject(const std::vector<Project>& projects, const std::string& id) {
  std::optional<Project> readsTheSame;
  for (const auto& project : projects) {
    if (project.id == id) return project;
    const auto readable = lossyUTF8(project.id);
    if (readable == project.id || readable != id) continue;
    if (readsTheSame) return std::nullopt;  // two such projects: the link cannot tell them apart
    readsTheSame = project;
  }
  return readsTheSame;
}

}  // namespace

Task<void> AppModel::handle(std::string url) {
  if (!hasScanned_.get()) {
    queuedURL_.set(url);
    // Started by the link alone (a Quick Launch click), no window runs the first scan: without
    // one the link would wait for ever.
    if (!isScanning.get()) refresh().detach();
    co_return;
  }
  auto id = RunLink::projectID(url);
  if (!id) co_return ignore(url, "not a run link");
  auto target = linkedProject(projects.get(), *id);
  if (!target) co_return ignore(url, "no such project");
  const auto& pins = currentSettings().pinnedProjectIDs;
  // Quick Launch offers pinned projects only; any other page or program gets no run.
  if (std::ranges::find(pins, target->id) == pins.end()) co_return ignore(url, "the project is not pinned");
  auto action = linkAction(availableActions(*target));
  if (!action) co_return ignore(url, "the project has nothing a link can run");
  auto running = run(*target, kinds(*action), std::nullopt);
  co_await running;
}

}  // namespace quor
