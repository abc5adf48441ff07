#pragma once
#include <gtkmm/scrolledwindow.h>

namespace quor {

// The page a scrolling part sits in, and the wheel steps it hands on to that page. GTK's
// scrolled window keeps every wheel event it gets, even with nothing to scroll, so without this
// a page stops scrolling wherever the pointer rests on a part that scrolls on its own.
namespace PageScroll {

// The scrolled page around `widget`, nullptr where there is none.
Gtk::ScrolledWindow* around(Gtk::Widget& widget);

// Moves `scroller` by `delta` wheel notches (pixels where `inPixels`, as a touchpad's strokes
// come), the step GTK's own scrolled window takes.
void move(Gtk::ScrolledWindow& scroller, bool vertical, double delta, bool inPixels);

// A field that scrolls its own text only while the text runs past it: until then the wheel over
// it scrolls the page around it.
void passWhileStill(Gtk::ScrolledWindow& field);

// A part that scrolls on its own (a list in a card) and, where it can go no further the way the
// wheel turns (at its top, at its bottom, or with nothing to scroll), hands the wheel on to the
// page around it.
void passAtEnds(Gtk::ScrolledWindow& part);

}  // namespace PageScroll
}  // namespace quor
