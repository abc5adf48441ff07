#include "QuorUI/design/AnimatedIllustration.hpp"

namespace quor {

AnimatedIllustration::AnimatedIllustration(IllustrationKind kind, double amplitude)
    : view_(kind),
      amplitude_(amplitude),
      theme_(*this, [this](const Theme& theme) { view_.setPalette(theme.palette); }),
      // At rest (+1) the drawing sits `amplitude` low and turned +2 degrees; it travels to -1.
      float_(
          *this, 1800, ADW_EASE_IN_OUT_CUBIC, 1, -1,
          [this] { return Motion::smallestVisibleStep / floatTravel(amplitude_, 2); },
          [this](double v) { setFloat(amplitude_ * v, 2 * v); }) {
  view_.set_hexpand(true);
  view_.set_vexpand(true);
  setChild(view_);
}


}  // namespace quor
