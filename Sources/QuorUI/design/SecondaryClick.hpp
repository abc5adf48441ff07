#pragma once
#include <gtkmm/widget.h>
#include <sigc++/functors/slot.h>

namespace quor {

// Calls `open` with the point of a secondary click on `widget`, in its own coordinates, once the
// button is up and its release delivered, and leaves the press to anything else that wants it.
// A menu that takes the pointer while the press or the release is still being delivered can
// leave a slow program deaf to the next click after the menu closed under X11; once the
// release is through, nothing is left to deliver.
void onSecondaryClick(Gtk::Widget& widget, sigc::slot<void(double, double)> open);

// The keyboard's way to the same menu: the Menu key or Shift+F10 while the focus is on `widget`
// or on a control inside it calls `open` with its middle.
void onMenuKey(Gtk::Widget& widget, sigc::slot<void(double, double)> open);

}  // namespace quor
