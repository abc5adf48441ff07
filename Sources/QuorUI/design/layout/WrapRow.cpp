/*
 * Places two parts side by side, or one under the other when the width is too small, with an
 * optional foot. Measuring and allocation both start from widths() and ask fitsOneLine with the
 * same numbers, so the height reported for a width belongs to the arrangement then used. Code that
 * changes one of the two paths has to change the other alike. One part is the filling one and the
 * other the fixed one, depending on fill_; the helpers work in those terms, and the result is
 * mapped back to leading and trailing at the end.
 */
#include "QuorUI/design/layout/WrapRow.hpp"

#include <algorithm>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

// The bound is inclusive: a room of 200, a spacing of 10 and a fixed part of 90 fit in 300 and
// wrap at 299.
bool WrapRow::fitsOneLine(int width, int room, int fixedWidth, int spacing) {
  return room + spacing + fixedWidth <= width;
}

WrapRow::WrapRow(Gtk::Widget& leading, Gtk::Widget& trailing, Fill fill, int room, int spacing, int lineSpacing)
    : Glib::ObjectBase("QuorWrapRow"),
      leading_(leading),
      trailing_(trailing),
      fill_(fill),
      room_(room),
      spacing_(spacing),
      lineSpacing_(lineSpacing) {
  leading_.set_parent(*this);
  trailing_.set_parent(*this);
  // A managed row is disposed before its C++ side goes: it lets go of its parts then.
  signal_destroy().connect(sigc::track_object([this] { releaseChildren(); }, *this));
}

WrapRow::~WrapRow() {
  if (gobj()) releaseChildren();
}

void WrapRow::releaseChildren() { unparentChildren(*this); }

// The foot becomes a direct child of the row, so releaseChildren lets go of it together with the
// two parts.
void WrapRow::setFoot(Gtk::Widget& foot) {
  foot_ = &foot;
  foot_->set_parent(*this);
}

Gtk::SizeRequestMode WrapRow::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

WrapRow::Widths WrapRow::widths() const {
  Widths widths;
  int ignored = 0;
  filling().measure(Gtk::Orientation::HORIZONTAL, -1, widths.fillMinimum, widths.fillNatural, ignored, ignored);
  // The fixed part's natural width goes into `fixed`, the width it keeps on one line; its minimum
  // counts only for the narrowest wrapped row.
  fixed().measure(Gtk::Orientation::HORIZONTAL, -1, widths.fixedMinimum, widths.fixed, ignored, ignored);
  if (foot_) {
    // The foot shares the leading part's width on one line.
    int footMinimum = 0, footNatural = 0;
    foot_->measure(Gtk::Orientation::HORIZONTAL, -1, footMinimum, footNatural, ignored, ignored);
    // The foot widens whichever role the leading part plays, since both stand in one column.
    if (fill_ == Fill::leading) {
      widths.fillMinimum = std::max(widths.fillMinimum, footMinimum);
      widths.fillNatural = std::max(widths.fillNatural, footNatural);
    } else {
      widths.fixed = std::max(widths.fixed, footNatural);
      widths.fixedMinimum = std::max(widths.fixedMinimum, footMinimum);
    }
  }
  return widths;
}

// Includes the line spacing above the foot, and is 0 without one. Callers that need the foot's own
// height or its top have to take the spacing out again.
int WrapRow::footHeight(int width) const { return foot_ ? lineSpacing_ + heightOf(*foot_, width) : 0; }

int WrapRow::leadingColumnHeight(int width) const { return heightOf(leading_, width) + footHeight(width); }

// A given room replaces the filling part's natural width as the threshold for wrapping, but cannot
// go below what that part needs at least.
int WrapRow::roomOf(const Widths& widths) const {
  return std::max(widths.fillMinimum, room_ > 0 ? room_ : widths.fillNatural);
}

// The foot is not the filling part, so it too spans the width only if it expands; otherwise it is
// held to the fixed width. The cast is there because compute_expand is not a const method.
int WrapRow::wrappedWidth(const Gtk::Widget& part, int width, const Widths& widths) const {
  const bool spans = &part == &filling() || const_cast<Gtk::Widget&>(part).compute_expand(Gtk::Orientation::HORIZONTAL);
  return spans ? width : std::min(width, widths.fixed);
}

int WrapRow::heightOf(const Gtk::Widget& part, int width) {
  int minimum = 0, natural = 0, ignored = 0;
  part.measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
  return natural;
}

void WrapRow::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                            int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  const Widths measured = widths();
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    // Wrapped, the row is as narrow as the wider of its two lines, each at its narrowest: a
    // part that can give way (a long name in it) does so on its own line.
    minimum = std::max(measured.fillMinimum, measured.fixedMinimum);
    natural = std::max(roomOf(measured), measured.fillNatural) + spacing_ + measured.fixed;
    return;
  }
  if (forSize < 0 || fitsOneLine(forSize, roomOf(measured), measured.fixed, spacing_)) {
    // Without a given width the row counts as one line, and -1 lets the filling part report its
    // height unconstrained.
    const int fillWidth = forSize < 0 ? -1 : std::max(measured.fillMinimum, forSize - spacing_ - measured.fixed);
    const int leadingWidth = fill_ == Fill::leading ? fillWidth : measured.fixed;
    const int trailingWidth = fill_ == Fill::leading ? measured.fixed : fillWidth;
    minimum = natural = std::max(leadingColumnHeight(leadingWidth), heightOf(trailing_, trailingWidth));
    return;
  }
  minimum = natural = heightOf(leading_, wrappedWidth(leading_, forSize, measured)) + lineSpacing_ +
                      heightOf(trailing_, wrappedWidth(trailing_, forSize, measured)) +
                      (foot_ ? footHeight(wrappedWidth(*foot_, forSize, measured)) : 0);
}

void WrapRow::size_allocate_vfunc(int width, int height, int) {
  const Widths measured = widths();
  // wrapped_ is settled here and not while measuring, because GTK may measure at several widths
  // before it allocates one.
  wrapped_ = !fitsOneLine(width, roomOf(measured), measured.fixed, spacing_);
  if (wrapped_) {
    const int leadingWidth = wrappedWidth(leading_, width, measured);
    const int trailingWidth = wrappedWidth(trailing_, width, measured);
    const int footWidth = foot_ ? wrappedWidth(*foot_, width, measured) : 0;
    const int leadingHeight = std::min(height, heightOf(leading_, leadingWidth));
    const int trailingTop = std::min(height, leadingHeight + lineSpacing_);
    // The foot sits against the bottom. With a height of 300, a foot of 40 and a spacing of 8,
    // footHeight is 48 and the top is 300 - 48 + 8 = 260, so the trailing part ends at 252. The
    // lower bound keeps the foot from rising over the start of the trailing part when height is
    // short.
    const int footTop = std::max(trailingTop, height - footHeight(footWidth) + (foot_ ? lineSpacing_ : 0));
    leading_.size_allocate(Gtk::Allocation(0, 0, leadingWidth, leadingHeight), -1);
    // A trailing part narrower than the row stands at the right edge, while the leading part and
    // the foot start at the left one.
    trailing_.size_allocate(
        Gtk::Allocation(width - trailingWidth, trailingTop, trailingWidth,
                        std::max(0, (foot_ ? footTop - lineSpacing_ : height) - trailingTop)),
        -1);
    if (foot_) foot_->size_allocate(Gtk::Allocation(0, footTop, footWidth, height - footTop), -1);
    return;
  }
  const int fixedWidth = std::min(width, measured.fixed);
  // The fixed part is served first and the filling one gets what remains, but no less than its
  // minimum.
  const int fillWidth = std::max(measured.fillMinimum, width - spacing_ - fixedWidth);
  const int leadingWidth = fill_ == Fill::leading ? fillWidth : fixedWidth;
  const int footTop = std::max(0, height - footHeight(leadingWidth) + (foot_ ? lineSpacing_ : 0));
  leading_.size_allocate(Gtk::Allocation(0, 0, leadingWidth, foot_ ? std::max(0, footTop - lineSpacing_) : height), -1);
  if (foot_) foot_->size_allocate(Gtk::Allocation(0, footTop, leadingWidth, height - footTop), -1);
  // Positioned from the right edge by its own width, whichever of the two parts is filling.
  trailing_.size_allocate(Gtk::Allocation(width - (fill_ == Fill::leading ? fixedWidth : fillWidth), 0,
                                          fill_ == Fill::leading ? fixedWidth : fillWidth, height),
                          -1);
}

}  // namespace quor
