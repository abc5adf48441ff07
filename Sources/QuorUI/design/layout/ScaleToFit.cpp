/*
 * Lays out one child at a reduced scale when the width falls short of what the child wants.
 * Measuring for a width and allocating both take their factor from scaleFor, so the height asked
 * for matches the scale then drawn. The child works in its own unscaled units: a width is divided
 * by the scale on its way in, a height multiplied by it on its way out.
 */
#include "QuorUI/design/layout/ScaleToFit.hpp"

#include <algorithm>
#include <cmath>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

// With a minimum of 0.6 and a natural width of 200, a width of 150 gives 0.75, while 100 would
// give 0.5 and is held at 0.6. An empty child gets 1, which also avoids dividing by zero.
double ScaleToFit::scaleFor(int width, int natural, double minimumScale) {
  if (natural <= 0 || width >= natural) return 1;
  return std::max(minimumScale, static_cast<double>(std::max(width, 0)) / natural);
}

ScaleToFit::ScaleToFit(Gtk::Widget& child, double minimumScale)
    : Glib::ObjectBase("QuorScaleToFit"), child_(child), minimumScale_(minimumScale) {
  child_.set_parent(*this);
  // A managed widget is disposed before its C++ side goes: it lets go of the child then.
  signal_destroy().connect(sigc::track_object([this] { releaseChild(); }, *this));
}

ScaleToFit::~ScaleToFit() {
  if (gobj()) releaseChild();
}

void ScaleToFit::releaseChild() { unparentChildren(*this); }

Gtk::SizeRequestMode ScaleToFit::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

int ScaleToFit::naturalWidth() const {
  int minimum = 0, natural = 0, ignored = 0;
  child_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  return natural;
}

void ScaleToFit::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                               int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  int ignored = 0;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    child_.measure(orientation, -1, minimum, natural, ignored, ignored);
    // Rounded up, so that the row is not promised a pixel less than the scaled child needs.
    minimum = static_cast<int>(std::ceil(minimum * minimumScale_));
    return;
  }
  if (forSize < 0) {
    child_.measure(orientation, -1, minimum, natural, ignored, ignored);
    return;
  }
  const double scale = scaleFor(forSize, naturalWidth(), minimumScale_);
  child_.measure(orientation, static_cast<int>(std::floor(forSize / scale)), minimum, natural, ignored, ignored);
  minimum = static_cast<int>(std::ceil(minimum * scale));
  natural = static_cast<int>(std::ceil(natural * scale));
}

void ScaleToFit::size_allocate_vfunc(int width, int height, int) {
  int minimum = 0, natural = 0, ignored = 0;
  child_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  scale_ = scaleFor(width, natural, minimumScale_);
  // At the smallest scale this can be less than the natural width: 100 / 0.6 gives 166 of 200. It
  // never drops below the child's minimum, which GTK requires of an allocation.
  const int childWidth = std::max(minimum, static_cast<int>(std::floor(width / scale_)));
  int childHeight = 0;
  child_.measure(Gtk::Orientation::VERTICAL, childWidth, childHeight, ignored, ignored, ignored);
  childHeight = std::max(childHeight, static_cast<int>(std::floor(height / scale_)));
  const auto factor = static_cast<float>(scale_);
  // The call takes ownership of the transform, so it is not released here.
  gtk_widget_allocate(child_.gobj(), childWidth, childHeight, -1, gsk_transform_scale(nullptr, factor, factor));
}

}  // namespace quor
