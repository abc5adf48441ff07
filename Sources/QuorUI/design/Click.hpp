#pragma once
#include <gtkmm/gestureclick.h>
#include <gtkmm/widget.h>
#include <sigc++/functors/slot.h>

namespace quor::Click {

// `released` runs when `gesture`, a click gesture of `widget`, ends with the button let go over
// `widget`, as GTK's own buttons count a click. GTK's click gesture reports a release wherever the
// button is let go, and after the layout has moved under a still pointer GTK hands the next
// press to the widget the pointer last moved over, wherever that widget now is: the second click
// of a double click on a Run that moves its card (a "Running now" row coming in above) lands on
// the card from outside it. The point is in `widget`'s coordinates.
void onRelease(Gtk::Widget& widget, Gtk::GestureClick& gesture, sigc::slot<void(double x, double y)> released);

}  // namespace quor::Click
