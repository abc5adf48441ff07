/*
 * Drives scale and opacity from one spring value: `setPresent` picks the target, and the spring
 * reports its values back through `show`.
 */
#include "QuorUI/browser/PresenceBin.hpp"

#include <algorithm>

namespace quor {

PresenceBin::PresenceBin(Gtk::Widget& child, Motion::Spring spring, bool present)
    : MotionBin(child), present_(present), presence_(*this, spring, present ? 1 : 0, [this](double v) { show(v); }) {
  show(presence_.value());
  set_visible(present);
}

PresenceBin::~PresenceBin() = default;

void PresenceBin::setPresent(bool present, std::function<void()> gone) {
  // Asking again for the current state does nothing, so a `gone` passed with such a call is
  // dropped.
  if (present == present_) return;
  present_ = present;
  if (present) {
    set_visible(true);
    presence_.animateTo(1);
    return;
  }
  presence_.animateTo(0, [this, gone = std::move(gone)] {
    if (gone) gone();
    else set_visible(false);
  });
}

void PresenceBin::show(double amount) {
  setPressScale(std::max(amount, vanishingScale));
  set_opacity(std::clamp(amount, 0.0, 1.0));
}

}  // namespace quor
