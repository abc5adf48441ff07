#pragma once
#include <optional>

#include "QuorUI/design/Motion.hpp"

namespace quor {

// The motion in which the task lists show the change being made right now. A gesture that
// changes tasks (ticking the circle, adding from the composer) opens one around its model call;
// the lists follow the model's change synchronously and play their row transitions with it.
// Changes made anywhere else (the context menu, an agent run, the tray) show at once.
class TaskMotion {
 public:
  static constexpr Motion::Spring toggle{0.3, 1.0};
  static constexpr Motion::Spring add{0.4, 1.0};

  explicit TaskMotion(Motion::Spring spring);
  ~TaskMotion();
  TaskMotion(const TaskMotion&) = delete;
  TaskMotion& operator=(const TaskMotion&) = delete;

  static std::optional<Motion::Spring> current();

 private:
  std::optional<Motion::Spring> outer_;
};

}  // namespace quor
