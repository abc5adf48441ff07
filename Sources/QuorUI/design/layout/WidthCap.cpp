#include "QuorUI/design/layout/WidthCap.hpp"

#include <algorithm>
#include <limits>

namespace quor {

WidthCap::WidthCap(Gtk::Widget& child, int maximum, Place place)
    : Glib::ObjectBase("QuorWidthCap"), child_(child), maximum_(maximum), place_(place) {
  child_.set_parent(*this);
  // A managed cap is disposed before its C++ side goes: it lets go of the child then.
  signal_destroy().connect(sigc::mem_fun(*this, &WidthCap::releaseChild));
}

WidthCap::~WidthCap() {
  if (gobj()) releaseChild();
}

void WidthCap::releaseChild() {
  if (auto* child = get_first_child()) child->unparent();
}

Gtk::SizeRequestMode WidthCap::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

// A child that cannot be narrower than the cap gets its minimum.
int WidthCap::childWidth(int width) const {
  int minimum = 0, natural = 0, ignored = 0;
  child_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  return std::min(width, std::max(maximum_, minimum));
}

void WidthCap::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    child_.measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    natural = std::max(minimum, maximum_);
  } else {
    // The height the child needs at the width it will get; with no width given (a row that
    // scrolls sideways asks so), at the width it takes when it has room.
    const int width = childWidth(forSize < 0 ? std::numeric_limits<int>::max() : forSize);
    child_.measure(orientation, width, minimum, natural, minimumBaseline, naturalBaseline);
  }
  minimumBaseline = naturalBaseline = -1;
}

void WidthCap::size_allocate_vfunc(int width, int height, int baseline) {
  const int taken = childWidth(width);
  const int left = place_ == Place::centre ? (width - taken) / 2 : 0;
  child_.size_allocate(Gtk::Allocation(left, 0, taken, height), baseline);
}

}  // namespace quor
