#pragma once
#include <gtkmm/eventcontrollerscroll.h>
#include <gtkmm/scrolledwindow.h>

namespace quor {

// Where one scroll event goes when it lands on a sideways row inside a scrolling page.
struct SidewaysScroll {
  double sideways = 0;  // moves the row
  double page = 0;      // moves the page around it

  // Shift turns a wheel into a sideways one, as everywhere in GTK; otherwise the larger
  // component decides, so a touchpad stroke that is mostly vertical moves the page.
  static SidewaysScroll route(double dx, double dy, bool shift);
};

// A row that scrolls only sideways, without scroll bars. GTK's scrolled window keeps every
// wheel event it gets, even with vertical scrolling off, so a page stopped scrolling as soon as
// a shelf was under the pointer; this one hands vertical movement on to the page around it.
class SidewaysScroller : public Gtk::ScrolledWindow {
 public:
  SidewaysScroller();

  // The room a row of cards inside keeps at each end for a lifted card's shadow, which it takes
  // beside the scroller (`Bleed`), so that its cards stand level with the page's edges.
  static constexpr int cardRoom = 12;

 private:
  bool onScroll(double dx, double dy);
  static void move(Gtk::ScrolledWindow& scroller, bool vertical, double delta, bool inPixels);

  Glib::RefPtr<Gtk::EventControllerScroll> scroll_;
};

}  // namespace quor
