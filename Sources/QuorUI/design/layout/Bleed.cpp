/*
 * Gives its one child more width than it takes itself, by measuring the child smaller and
 * allocating it larger by the same amount, bleed_ on each side.
 */
#include "QuorUI/design/layout/Bleed.hpp"

#include <algorithm>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

Bleed::Bleed(Gtk::Widget& child, int bleed) : Glib::ObjectBase("QuorBleed"), child_(child), bleed_(bleed) {
  child_.set_parent(*this);
  // A managed bleed is disposed before its C++ side goes: it lets go of the child then.
  signal_destroy().connect(sigc::mem_fun(*this, &Bleed::letGo));
}

Bleed::~Bleed() { letGo(); }

void Bleed::letGo() { unparentChildren(*this); }

Gtk::SizeRequestMode Bleed::get_request_mode_vfunc() const { return child_.get_request_mode(); }

void Bleed::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                          int& minimumBaseline, int& naturalBaseline) const {
  const bool across = orientation == Gtk::Orientation::HORIZONTAL;
  // A height is asked for the width the child will really get: 300 with a bleed of 12 becomes 324.
  // A height passed in for a width stays as it is.
  const int childFor = across || forSize < 0 ? forSize : forSize + 2 * bleed_;
  child_.measure(orientation, childFor, minimum, natural, minimumBaseline, naturalBaseline);
  if (across) {
    minimum = std::max(minimum - 2 * bleed_, 0);
    // Kept no smaller than the minimum, as GTK requires.
    natural = std::max(natural - 2 * bleed_, minimum);
  }
  minimumBaseline = naturalBaseline = -1;
}

void Bleed::size_allocate_vfunc(int width, int height, int baseline) {
  // The negative start puts the extra width evenly on both sides.
  child_.size_allocate(Gtk::Allocation(-bleed_, 0, width + 2 * bleed_, height), -1);
}

}  // namespace quor
