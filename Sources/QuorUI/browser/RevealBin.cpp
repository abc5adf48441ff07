#include "QuorUI/browser/RevealBin.hpp"

#include <algorithm>
#include <cmath>

namespace quor {

RevealBin::RevealBin(Gtk::Widget& child, Motion::Spring spring, bool revealed)
    : Glib::ObjectBase("QuorRevealBin"),
      child_(child),
      revealed_(revealed),
      openness_(*this, spring, revealed ? 1 : 0, [this](double v) { show(v); }) {
  set_overflow(Gtk::Overflow::HIDDEN);
  child_.set_parent(*this);
  // A custom container lets go of its child while it is disposed; tracked, so a bin deleted from
  // C++ first is never called back.
  signal_destroy().connect(sigc::track_object(
      [this] {
        if (auto* child = get_first_child()) child->unparent();
      },
      *this));
  show(openness_.value());
}

RevealBin::~RevealBin() {
  if (gobj() && child_.get_parent() == this) child_.unparent();
}

void RevealBin::setRevealed(bool revealed) {
  if (revealed == revealed_) return;
  revealed_ = revealed;
  openness_.animateTo(revealed ? 1 : 0);
}

void RevealBin::show(double amount) {
  child_.set_opacity(std::clamp(amount, 0.0, 1.0));
  const bool shown = amount > 0.001;
  // Closed, nothing inside it draws, takes the focus or is there for assistive technologies,
  // which would otherwise still read the closed panel's controls as visible.
  child_.set_child_visible(shown);
  gtk_accessible_update_state(GTK_ACCESSIBLE(child_.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, shown ? FALSE : TRUE, -1);
  queue_resize();
}

Gtk::SizeRequestMode RevealBin::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void RevealBin::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                              int& minimumBaseline, int& naturalBaseline) const {
  child_.measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    const double open = std::clamp(amount(), 0.0, 1.0);
    natural = static_cast<int>(std::lround(natural * open));
    minimum = std::min(minimum, natural);
  }
}

// The child keeps its full width and is cut at the bin's edge while the bin is narrower.
void RevealBin::size_allocate_vfunc(int width, int height, int baseline) {
  int minimum = 0, natural = 0, ignored = -1;
  child_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  child_.size_allocate(Gtk::Allocation(0, 0, std::max(natural, width), height), baseline);
}

}  // namespace quor
