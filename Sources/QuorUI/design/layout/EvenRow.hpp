#pragma once
#include <gtkmm/widget.h>

namespace quor {

// A row of cards that share its width: each card is as wide as the row parted evenly among
// them, no narrower than `minimum` and no wider than `maximum`, and all are as tall as the
// tallest. Cards that fit fill the row to its end, so rows of cards above one another end at
// one edge. Cards that do not fit either keep `minimum` and the row asks for their whole width
// (`Overflow::scroll`: inside a sideways scroller, it scrolls), or go on in lines under it, as
// many to a line as fit, each as wide as those of the first line (`Overflow::wrap`): every card
// shows whole at any width.
class EvenRow : public Gtk::Widget {
 public:
  enum class Overflow { scroll, wrap };

  EvenRow(int minimum, int maximum, int spacing, Overflow overflow = Overflow::scroll);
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
  // The width no card goes under: `minimum`, or a card's own minimum where that is wider.
  int narrowestCard() const;
  // How many cards stand on one line of a row `rowWidth` wide.
  int perLine(int rowWidth) const;
  int widthOfEach(int rowWidth) const;

  int minimum_;
  int maximum_;
  int spacing_;
  Overflow overflow_;
};

}  // namespace quor
