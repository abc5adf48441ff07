#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorKit/RawValue.hpp"
#include "QuorCore/projects/Project.hpp"

namespace quor {

// What the user can ask to run. The raw value is the menu label and the form kept in
// `LastRun.action`.
enum class RunAction { frontend, backend, both, app, flutter, docker };

template <>
struct RawValues<RunAction> {
  static constexpr std::array<std::pair<RunAction, std::string_view>, 6> table{{
      {RunAction::frontend, "Frontend"},
      {RunAction::backend, "Backend"},
      {RunAction::both, "Both"},
      {RunAction::app, "App"},
      {RunAction::flutter, "Flutter"},
      {RunAction::docker, "Docker"},
  }};
};

// The service kinds an action runs (`both`: frontend and backend).
std::set<ServiceKind> kinds(RunAction action);

// The action recorded for a run of these kinds; docker for an empty set.
RunAction runActionFrom(const std::set<ServiceKind>& kinds);

// The actions a project offers, in menu order: frontend, backend, both, app, flutter, docker,
// each when its kinds are among the project's targets.
std::vector<RunAction> availableActions(const Project& project);

// The one-click action of a project card and its button title.
namespace CardPrimaryAction {

// The first of both, frontend, backend, app, flutter, docker that the actions hold.
std::optional<RunAction> defaultAction(const std::vector<RunAction>& actions);

// "Stop" while running; "Run <label>" when there is a choice; else "Run".
std::string title(bool running, const std::vector<RunAction>& actions);

}  // namespace CardPrimaryAction
}  // namespace quor
