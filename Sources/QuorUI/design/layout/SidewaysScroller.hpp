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

// A row that scrolls only sideways, without scroll bars; it hands vertical movement on to the
// page around it (`PageScroll`), so a page goes on scrolling with a shelf under the pointer.
class SidewaysScroller : public Gtk::ScrolledWindow {
 public:
  SidewaysScroller();

  // The room a row of cards inside keeps at each end for a lifted card's shadow, which it takes
  // beside the scroller (`Bleed`), so that its cards stand level with the page's edges.
  static constexpr int cardRoom = 12;

 private:
  bool onScroll(double dx, double dy);

  Glib::RefPtr<Gtk::EventControllerScroll> scroll_;
};

}  // namespace quor
