#pragma once
#include <gtkmm/popover.h>
#include <gtkmm/widget.h>
#include <sigc++/functors/slot.h>

namespace quor {

// Calls `open` with the point of a secondary click on `widget`, in its own coordinates, once the
// button is up and its release delivered. A menu that takes the pointer while the press or the
// release is still being delivered can leave a slow program deaf to the next click after the
// menu closed under X11; once the release is through, nothing is left to deliver. The click is
// `widget`'s alone: one click opens one menu, never also the menu of a card around it, and a
// list's row under it does not take the press for its own (which left its menu unopened).
void onSecondaryClick(Gtk::Widget& widget, sigc::slot<void(double, double)> open);

// The keyboard's way to the same menu: the Menu key or Shift+F10 while the focus is on `widget`
// or on a control inside it calls `open` with its middle.
void onMenuKey(Gtk::Widget& widget, sigc::slot<void(double, double)> open);

// Lets `popover` give up its surface each time it closes (it makes a new one when it opens
// again). Under X11, GTK 4.8 can owe an open popover's surface a pointer update it asked for
// while the pointer was its own, and deliver it only with the next event, after the popover
// closed: the hidden surface then takes the window's pointer focus back, with it the next click
// meant for what lies under the pointer, and every later layout of the window asks again. A
// surface that is gone is owed nothing.
void releaseSurfaceOnClose(Gtk::Popover& popover);

}  // namespace quor
