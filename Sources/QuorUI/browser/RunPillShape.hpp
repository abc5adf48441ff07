#pragma once
#include <optional>
#include <string>
#include <vector>

#include "QuorUI/app/RunAction.hpp"

namespace quor {

// What the run control of a project shows, derived afresh from its actions and whether any of
// its services is starting or running: the Stop pill, the Run menu (a click runs `primary`,
// the menu offers every action in menu order), or nothing for a project without services.
struct RunPillShape {
  enum class Kind { none, stop, run };

  Kind kind = Kind::none;
  std::string title;
  std::optional<RunAction> primary;
  std::vector<RunAction> actions;

  static RunPillShape of(const std::vector<RunAction>& actions, bool running);
  // A menu worth showing: the Run pill with more than one action to choose from.
  bool offersMenu() const { return kind == Kind::run && actions.size() > 1; }
  bool operator==(const RunPillShape&) const = default;
};

}  // namespace quor
