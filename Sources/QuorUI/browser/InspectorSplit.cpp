/*
 * Lays a page and a revealable inspector side by side, the inspector at the trailing end. The
 * reveal's amount scales the inspector's width on each allocation and the page takes what is left,
 * so the two meet without a gap while it slides. Both children are parented here by hand and must
 * be unparented before the widget goes.
 */
#include "QuorUI/browser/InspectorSplit.hpp"

#include <algorithm>
#include <cmath>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

int InspectorSplit::inspectorWidth(int width, int chosen, int least, int pageRoom) {
  // `least` wins over the page's room. With 400 chosen, 280 least and 700 for the page, a width of
  // 1000 gives 300, and 900 gives 280 instead of 200.
  return std::max(least, std::min(chosen, width - pageRoom));
}

InspectorSplit::InspectorSplit(Gtk::Widget& page, RevealBin& reveal, const AIPanelColumn& column, int pageRoom)
    : Glib::ObjectBase("QuorInspectorSplit"), page_(page), reveal_(reveal), column_(column), pageRoom_(pageRoom) {
  page_.set_parent(*this);
  reveal_.set_parent(*this);
  // A managed split is disposed before its C++ side goes: it lets go of both then.
  signal_destroy().connect(sigc::track_object([this] { releaseChildren(); }, *this));
}

InspectorSplit::~InspectorSplit() {
  // `gobj()` is null once the GTK object is gone, and the destroy handler has then already
  // released the children.
  if (gobj()) releaseChildren();
}

void InspectorSplit::releaseChildren() { unparentChildren(*this); }

// Neither direction depends on the other, so measuring ignores the size it is given.
Gtk::SizeRequestMode InspectorSplit::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void InspectorSplit::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                                   int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  int pageMinimum = 0, pageNatural = 0, revealMinimum = 0, revealNatural = 0, ignored = 0;
  page_.measure(orientation, -1, pageMinimum, pageNatural, ignored, ignored);
  reveal_.measure(orientation, -1, revealMinimum, revealNatural, ignored, ignored);
  if (orientation == Gtk::Orientation::VERTICAL) {
    minimum = std::max(pageMinimum, revealMinimum);
    natural = std::max(pageNatural, revealNatural);
    return;
  }
  minimum = pageMinimum + revealMinimum;
  // The natural width follows the slide: half open with a column of 400, the inspector asks for at
  // least 200.
  natural = pageNatural + std::max(revealNatural, static_cast<int>(std::lround(reveal_.amount() * column_.width())));
}

void InspectorSplit::size_allocate_vfunc(int width, int height, int baseline) {
  int pageMinimum = 0, revealMinimum = 0, ignored = 0;
  page_.measure(Gtk::Orientation::HORIZONTAL, -1, pageMinimum, ignored, ignored, ignored);
  reveal_.measure(Gtk::Orientation::HORIZONTAL, -1, revealMinimum, ignored, ignored, ignored);
  const int open = inspectorWidth(width, static_cast<int>(std::lround(column_.width())),
                                  static_cast<int>(AIPanelColumn::minimumWidth), pageRoom_);
  const double amount = std::clamp(reveal_.amount(), 0.0, 1.0);
  // The page's minimum caps the inspector, but the reveal's own minimum comes before that cap. An
  // open width of 300 at amount 0.5 gives 150 when neither limit bites.
  const int inspector = std::max(revealMinimum, std::min(static_cast<int>(std::lround(open * amount)), width - pageMinimum));
  page_.size_allocate(Gtk::Allocation(0, 0, std::max(0, width - inspector), height), baseline);
  reveal_.size_allocate(Gtk::Allocation(width - inspector, 0, inspector, height), baseline);
}

}  // namespace quor
