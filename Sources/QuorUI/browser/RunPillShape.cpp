/*
 * Decides the run control's shape with `running` tested first, so a running project gets Stop even
 * when its action list is empty.
 */
#include "QuorUI/browser/RunPillShape.hpp"

namespace quor {

RunPillShape RunPillShape::of(const std::vector<RunAction>& actions, bool running) {
  if (running) return {Kind::stop, "Stop", std::nullopt, actions};
  const std::optional<RunAction> primary = CardPrimaryAction::defaultAction(actions);
  if (!primary) return {};
  return {Kind::run, CardPrimaryAction::title(false, actions), primary, actions};
}

}  // namespace quor
