#pragma once
#include <gtkmm/widget.h>
#include <sigc++/functors/slot.h>

namespace quor::CardClick {

// `open` runs on a primary click on `card`'s own surface, never on a click that lands on a control
// of the card (a button, a link) nor on one that continues a double click begun on a control of
// any card: a Run that turns into a narrower Stop, or whose card moves as it starts, leaves the
// second click to whatever card is then under the pointer, which would open as the run starts.
void opens(Gtk::Widget& card, sigc::slot<void()> open);

}  // namespace quor::CardClick
