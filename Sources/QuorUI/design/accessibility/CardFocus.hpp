#pragma once
#include <gtkmm/widget.h>

namespace quor {

// The arrow keys among cards that take the focus themselves and hold controls of their own (a
// home shelf, the card grid). Left goes back and Right forward, always: from a card to the card
// before or after it, and from one of a card's controls through the card's controls in the order
// Tab takes, back to the card itself, or on past its last control to the next card. GTK 4.8
// would move the focus into the card's controls on any arrow, whichever way it points.
namespace CardFocus {

// From the control of `card` (or of a card inside it) that has the focus, to the control before
// it, or the card itself, going back; to the control after it going forward. False when the focus
// is on the card itself, or would leave the card going forward: the next card is the caller's.
bool stepWithin(Gtk::Widget& card, bool forward);

// Whether the keyboard focus is inside a popover (a card's menu) between `focus` and `card`,
// whose keys are the popover's.
bool inPopover(const Gtk::Widget& focus, const Gtk::Widget& card);

}  // namespace CardFocus
}  // namespace quor
