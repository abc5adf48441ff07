#pragma once
#include <gtkmm/widget.h>

namespace quor {

// A row of two parts, one kept at its ideal width and the other taking the rest. When the
// part that takes the rest would get less than `room` (its ideal width when `room` is 0), the
// trailing part moves to a line of its own under the leading one: neither is squeezed. Wrapped,
// the part that took the rest spans the width, and so does the other when it expands
// horizontally; otherwise it keeps its width at its own edge.
// The leading part may have a foot (`setFoot`): on one line it closes the leading column; wrapped,
// it closes the whole row, under the trailing part, so what the trailing part shows comes
// before it (a diff before the commit box under a list of changes).
// Owns its parts (managed widgets): they go with the row.
class WrapRow : public Gtk::Widget {
 public:
  enum class Fill { leading, trailing };

  WrapRow(Gtk::Widget& leading, Gtk::Widget& trailing, Fill fill, int room = 0, int spacing = 10,
          int lineSpacing = 8);
  ~WrapRow() override;

  // The foot of the leading part, a widget of its own (managed): it goes with the row.
  void setFoot(Gtk::Widget& foot);

  // Whether `width` holds both parts on one line.
  static bool fitsOneLine(int width, int room, int fixedWidth, int spacing);
  bool wrapped() const { return wrapped_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  struct Widths {
    int fillMinimum = 0, fillNatural = 0, fixed = 0, fixedMinimum = 0;
  };
  Gtk::Widget& filling() const { return fill_ == Fill::leading ? leading_ : trailing_; }
  Gtk::Widget& fixed() const { return fill_ == Fill::leading ? trailing_ : leading_; }
  Widths widths() const;
  // The height of the leading part with its foot under it, both `width` wide.
  int leadingColumnHeight(int width) const;
  int footHeight(int width) const;
  int roomOf(const Widths& widths) const;
  // The width of `part` on a line of its own in `width`.
  int wrappedWidth(const Gtk::Widget& part, int width, const Widths& widths) const;
  static int heightOf(const Gtk::Widget& part, int width);
  void releaseChildren();

  Gtk::Widget& leading_;
  Gtk::Widget& trailing_;
  Gtk::Widget* foot_ = nullptr;
  Fill fill_;
  int room_;
  int spacing_;
  int lineSpacing_;
  bool wrapped_ = false;
};

}  // namespace quor
