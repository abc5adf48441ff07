/*
 * Lays out one child no wider than a maximum, unless the child's own minimum is larger. Measuring
 * caps the natural width and the width that heights are asked for; allocating then puts the child
 * at x = 0 and leaves the rest empty.
 */
#include "QuorUI/design/WidthCap.hpp"

#include <algorithm>

namespace quor {

WidthCap::WidthCap(Gtk::Widget& child, int maximum)
    : Glib::ObjectBase("QuorWidthCap"), child_(child), maximum_(maximum) {
  child_.set_parent(*this);
  set_hexpand(true);
  // A custom container lets go of its child while it is disposed: for a managed cap that is
  // before its C++ destructor runs.
  signal_destroy().connect(sigc::track_object([this] { releaseChild(); }, *this));
}

WidthCap::~WidthCap() {
  if (gobj()) releaseChild();
}

// Asks the widget tree, not `child_`, so a second call finds no child and does nothing.
void WidthCap::releaseChild() {
  if (auto* child = get_first_child()) child->unparent();
}

Gtk::SizeRequestMode WidthCap::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void WidthCap::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  int ignored = 0;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    child_.measure(orientation, forSize, minimum, natural, ignored, ignored);
    // With a maximum of 600, a natural width of 900 becomes 600, but a minimum of 700 wins:
    // natural must not fall below minimum.
    natural = std::max(minimum, std::min(natural, maximum_));
    return;
  }
  // -1 means no width is given; a negative maximum counts as 0 so that it is not read as that.
  const int width = forSize < 0 ? -1 : std::min(forSize, std::max(maximum_, 0));
  child_.measure(orientation, width, minimum, natural, ignored, ignored);
}

void WidthCap::size_allocate_vfunc(int width, int height, int baseline) {
  int minimum = 0, natural = 0, ignored = 0;
  child_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  const int childWidth = std::max(minimum, std::min(width, maximum_));
  child_.size_allocate(Gtk::Allocation(0, 0, childWidth, height), baseline);
}

}  // namespace quor
