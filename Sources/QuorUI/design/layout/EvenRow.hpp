#pragma once
#include <gtkmm/widget.h>

namespace quor {

// A row of cards that share its width: each card is as wide as the row parted evenly among
// them, no narrower than `minimum` and no wider than `maximum`, and all are as tall as the
// tallest. Cards that fit fill the row to its end, so rows of cards above one another end at
// one edge; cards that do not fit keep `minimum` and the row asks for their whole width (inside
// a sideways scroller, it scrolls).
class EvenRow : public Gtk::Widget {
 public:
  EvenRow(int minimum, int maximum, int spacing);
  ~EvenRow() override;

  // Takes a managed card at the end of the row; `remove` lets it go.
  void append(Gtk::Widget& card);
  void remove(Gtk::Widget& card);

  // The width of each of `count` cards in a row `rowWidth` wide.
  static int cardWidth(int rowWidth, int count, int minimum, int maximum, int spacing);

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  void letGo();
  int count() const;
  int widthOfEach(int rowWidth) const;

  int minimum_;
  int maximum_;
  int spacing_;
};

}  // namespace quor
