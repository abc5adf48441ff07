/*
 * Lays out two child widgets side by side and drops the second from view when the row is too
 * narrow. Measuring and allocating both ask showsAside and asideWidth, so the height is worked out
 * for the same split that allocation later makes. The children are parented in the constructor and
 * unparented through releaseParts, from the destroy signal or the destructor, whichever comes
 * first.
 */
#include "QuorUI/design/layout/AsideRow.hpp"

#include <algorithm>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

AsideRow::AsideRow(Gtk::Widget& main, Gtk::Widget& aside, int wideFrom, int spacing)
    : Glib::ObjectBase("QuorAsideRow"), main_(main), aside_(aside), wideFrom_(wideFrom), spacing_(spacing) {
  main_.set_parent(*this);
  aside_.set_parent(*this);
  // A managed row is disposed before its C++ side goes: it lets go of its parts then.
  signal_destroy().connect(sigc::mem_fun(*this, &AsideRow::releaseParts));
}

AsideRow::~AsideRow() { releaseParts(); }

void AsideRow::releaseParts() { unparentChildren(*this); }

Gtk::SizeRequestMode AsideRow::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

int AsideRow::asideWidth() const {
  int minimum = 0, natural = 0, ignored = 0;
  aside_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  return std::max(minimum, natural);
}

void AsideRow::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  int mainMinimum = 0, mainNatural = 0, ignored = 0;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    main_.measure(orientation, -1, mainMinimum, mainNatural, ignored, ignored);
    // The aside is left out of the minimum, so the row can shrink until only the main part fits.
    minimum = mainMinimum;
    // At least wideFrom_, so a row given its natural width shows its aside: parts needing 392 with
    // wideFrom_ 480 ask for 480.
    natural = std::max(mainNatural + spacing_ + asideWidth(), wideFrom_);
    return;
  }
  // With no width given, as wide as the row is with its aside.
  const bool aside = showsAside(forSize);
  // Must match the split in size_allocate_vfunc, or wrapped text gets a height meant for another
  // width: 500 with an aside of 80 and spacing 12 leaves 408.
  const int mainWidth = forSize < 0 ? -1 : std::max(0, forSize - (aside ? asideWidth() + spacing_ : 0));
  main_.measure(orientation, mainWidth, mainMinimum, mainNatural, ignored, ignored);
  minimum = mainMinimum;
  natural = mainNatural;
  if (!aside) return;
  int asideMinimum = 0, asideNatural = 0;
  aside_.measure(orientation, -1, asideMinimum, asideNatural, ignored, ignored);
  minimum = std::max(minimum, asideMinimum);
  natural = std::max(natural, asideNatural);
}

void AsideRow::size_allocate_vfunc(int width, int height, int baseline) {
  const bool aside = showsAside(width);
  aside_.set_child_visible(aside);
  const int asideRoom = aside ? asideWidth() : 0;
  const int mainWidth = std::max(0, width - (aside ? asideRoom + spacing_ : 0));
  const bool rightToLeft = get_direction() == Gtk::TextDirection::RTL;
  // Right to left, the main part moves to the far edge: in the 500 example it starts at 92, after
  // the aside's 80 and the gap.
  main_.size_allocate(Gtk::Allocation(rightToLeft ? width - mainWidth : 0, 0, mainWidth, height), -1);
  if (aside) aside_.size_allocate(Gtk::Allocation(rightToLeft ? 0 : width - asideRoom, 0, asideRoom, height), -1);
}

}  // namespace quor
