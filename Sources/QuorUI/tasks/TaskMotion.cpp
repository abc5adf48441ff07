#include "QuorUI/tasks/TaskMotion.hpp"

namespace quor {
namespace {

// Main thread only, like every view.
std::optional<Motion::Spring> currentSpring;

}  // namespace

TaskMotion::TaskMotion(Motion::Spring spring) : outer_(currentSpring) { currentSpring = spring; }

TaskMotion::~TaskMotion() { currentSpring = outer_; }

std::optional<Motion::Spring> TaskMotion::current() { return currentSpring; }

}  // namespace quor
