#include "QuorUI/onboarding/FixedSizeBin.hpp"

#include <algorithm>
#include <cmath>

#include "QuorUI/design/DesktopTextSize.hpp"

namespace quor {

FixedSizeBin::FixedSizeBin(int width, int height)
    : Glib::ObjectBase("QuorFixedSizeBin"), width_(width), height_(height) {}

Gtk::SizeRequestMode FixedSizeBin::get_request_mode_vfunc() const {
  return height_ == naturalHeight ? Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH : Gtk::SizeRequestMode::CONSTANT_SIZE;
}

int FixedSizeBin::grownWidth() const {
  return std::max(width_, static_cast<int>(std::lround(width_ * DesktopTextSize::scale())));
}

void FixedSizeBin::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                 int& minimumBaseline, int& naturalBaseline) const {
  const bool horizontal = orientation == Gtk::Orientation::HORIZONTAL;
  minimum = horizontal ? width_ : height_;
  natural = horizontal ? grownWidth() : height_;
  minimumBaseline = naturalBaseline = -1;
  // The child is measured all the same (GTK allocates only measured widgets): across for no
  // height in particular, which costs it little, and down for the width it will get. Its width
  // for a given height would make every wrapping text inside search for the width that fits,
  // layout after layout, for an answer nothing here reads.
  auto* child = const_cast<FixedSizeBin*>(this)->get_first_child();
  if (!child) return;
  int childMinimum = 0, childNatural = 0, ignored = 0;
  child->measure(orientation, horizontal ? -1 : (forSize >= 0 ? forSize : grownWidth()), childMinimum, childNatural,
                 ignored, ignored);
  if (!horizontal && height_ == naturalHeight) {
    minimum = childMinimum;
    natural = childNatural;
  }
}

}  // namespace quor
