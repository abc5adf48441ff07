/*
 * A GTK container that does its own layout in two passes. Measuring reports the height the rows
 * would like but a minimum of 0, so the parent may give less. Allocation then places rows from the
 * top until one does not fit, and an idle callback passes the new count to listeners once the
 * layout is over.
 */
#include "widgets/RowStack.hpp"

#include <glibmm/main.h>

#include <algorithm>

namespace quor {

RowStack::RowStack(int spacing) : Glib::ObjectBase("QuorRowStack"), spacing_(spacing) {
  set_overflow(Gtk::Overflow::HIDDEN);
  // A custom container lets go of its children while it is disposed; tracked, so a stack
  // deleted from C++ first is never called back.
  signal_destroy().connect(sigc::track_object(
      [this] {
        while (auto* row = get_first_child()) row->unparent();
      },
      *this));
}

RowStack::~RowStack() {
  // The pending idle callback holds `this`, so it has to go before the members do.
  telling_.disconnect();
  if (gobj())
    while (auto* row = get_first_child()) row->unparent();
}

// With no next sibling given, GTK puts the row last.
void RowStack::append(Gtk::Widget& row) { gtk_widget_insert_before(row.gobj(), gobj(), nullptr); }

Gtk::SizeRequestMode RowStack::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void RowStack::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  int rows = 0;
  for (auto* row = get_first_child(); row; row = row->get_next_sibling(), ++rows) {
    int rowMinimum = 0, rowNatural = 0, ignored = -1;
    row->measure(orientation, forSize, rowMinimum, rowNatural, ignored, ignored);
    if (orientation == Gtk::Orientation::HORIZONTAL) {
      minimum = std::max(minimum, rowMinimum);
      natural = std::max(natural, rowNatural);
    } else {
      // Only the natural height is summed; the vertical minimum stays 0. Three rows of 20 with a
      // spacing of 7 ask for 60 + 14 = 74.
      natural += rowNatural;
    }
  }
  if (orientation == Gtk::Orientation::VERTICAL && rows > 1) natural += spacing_ * (rows - 1);
}

void RowStack::size_allocate_vfunc(int width, int height, int) {
  int top = 0;
  bool fits = true;
  shown_ = 0;
  for (auto* row = get_first_child(); row; row = row->get_next_sibling()) {
    int rowMinimum = 0, rowNatural = 0, ignored = -1;
    row->measure(Gtk::Orientation::VERTICAL, width, rowMinimum, rowNatural, ignored, ignored);
    // Once one row fails, the later ones stay out even if they are shorter, which keeps the shown
    // rows an unbroken run from the first. At height 70, rows of 20 with spacing 7 end at 20, 47
    // and 74, so two are shown.
    fits = fits && top + rowNatural <= height;
    row->set_child_visible(fits);
    if (!fits) continue;
    row->size_allocate(Gtk::Allocation(0, top, width, rowNatural), -1);
    top += rowNatural + spacing_;
    ++shown_;
  }
  // Whoever listens may change what is laid out: not from inside this layout.
  if (shown_ != told_ && !telling_.connected())
    telling_ = Glib::signal_idle().connect([this] {
      // The count is read when the callback runs, so several layouts before it lead to one signal
      // with the latest number.
      told_ = shown_;
      shownChanged_.emit(told_);
      return false;
    });
}

}  // namespace quor
