#pragma once
#include <gtkmm/widget.h>
#include <sigc++/functors/slot.h>

namespace quor::CardClick {

// `open` runs on a primary click on `card`'s own surface, never on a click that lands on a control
// of the card (a button, a link) nor on one that continues a double click begun on one: a Run
// that turns into a narrower Stop under the first click leaves the second click to the card,
// which would open as the run starts.
void opens(Gtk::Widget& card, sigc::slot<void()> open);

}  // namespace quor::CardClick
