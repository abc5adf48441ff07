#pragma once
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/MotionDrift.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"

namespace quor {

// An illustration that floats up and down by `amplitude` and rocks by 2 degrees, 1.8 s each
// way, for as long as it is on screen. Its caller sets its size. It is redrawn only when it has
// moved by a visible step.
class AnimatedIllustration : public MotionBin {
 public:
  AnimatedIllustration(IllustrationKind kind, double amplitude);
  bool floating() const { return float_.playing(); }

 private:
  IllustrationView view_;
  double amplitude_;
  ThemeFollower theme_;
  MotionDrift float_;
};

}  // namespace quor
