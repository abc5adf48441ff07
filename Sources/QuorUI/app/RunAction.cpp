/*
 * Translates between run actions and the service kinds they start, and picks a card's button from
 * what a project offers. A project's targets give the available actions, the default is chosen
 * from those, and the title is made from the default.
 */
#include "QuorUI/app/RunAction.hpp"

#include <algorithm>

namespace quor {
namespace {

bool holds(const std::set<ServiceKind>& set, ServiceKind kind) { return set.contains(kind); }

}  // namespace

std::set<ServiceKind> kinds(RunAction action) {
  switch (action) {
    case RunAction::frontend: return {ServiceKind::frontend};
    case RunAction::backend: return {ServiceKind::backend};
    case RunAction::both: return {ServiceKind::frontend, ServiceKind::backend};
    case RunAction::app: return {ServiceKind::app};
    case RunAction::flutter: return {ServiceKind::flutter};
    case RunAction::docker: return {ServiceKind::docker};
  }
  return {};
}

// The order of the tests decides for mixed sets: frontend, backend and app together give `both`,
// and the app is not recorded. A set made by `kinds` comes back as the action it was made from.
RunAction runActionFrom(const std::set<ServiceKind>& set) {
  if (set.empty()) return RunAction::docker;
  if (holds(set, ServiceKind::frontend) && holds(set, ServiceKind::backend)) return RunAction::both;
  if (holds(set, ServiceKind::frontend)) return RunAction::frontend;
  if (holds(set, ServiceKind::backend)) return RunAction::backend;
  if (holds(set, ServiceKind::app)) return RunAction::app;
  if (holds(set, ServiceKind::flutter)) return RunAction::flutter;
  return RunAction::docker;
}

std::vector<RunAction> availableActions(const Project& project) {
  std::set<ServiceKind> present;
  for (const auto& target : project.targets) present.insert(target.kind);
  std::vector<RunAction> actions;
  for (auto action : allCases<RunAction>()) {
    auto needed = kinds(action);
    // Every needed kind must be present, so a project with only a frontend offers `frontend` but
    // not `both`, while one with a frontend and a backend offers all three.
    if (std::ranges::all_of(needed, [&](ServiceKind kind) { return present.contains(kind); }))
      actions.push_back(action);
  }
  return actions;
}

namespace CardPrimaryAction {

std::optional<RunAction> defaultAction(const std::vector<RunAction>& actions) {
  // This order differs from the menu's: `both` leads here, so a full-stack card starts both halves
  // with one click.
  for (auto preferred : {RunAction::both, RunAction::frontend, RunAction::backend, RunAction::app,
                         RunAction::flutter, RunAction::docker})
    if (std::ranges::find(actions, preferred) != actions.end()) return preferred;
  return std::nullopt;
}

std::string title(bool running, const std::vector<RunAction>& actions) {
  if (running) return "Stop";
  auto action = defaultAction(actions);
  // With a single action there is nothing to tell apart, so a docker-only project reads "Run",
  // while frontend, backend and both together read "Run Both".
  if (!action || actions.size() < 2) return "Run";
  return "Run " + std::string(rawValue(*action));
}

}  // namespace CardPrimaryAction
}  // namespace quor
