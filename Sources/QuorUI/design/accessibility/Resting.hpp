#pragma once
#include <gtkmm/widget.h>

namespace quor {

// A control that cannot be used while an operation runs (the Git toolbar while git works).
// GTK 4.8 lets no key reach an insensitive control, so the keyboard focus cannot stay on one:
// it would jump to a neighbour when the operation starts and never come back, and a screen
// reader would read out every jump. A resting control that holds the focus keeps it instead,
// as a toolbar's disabled controls do for assistive technologies: it says it is disabled,
// draws as a disabled control, takes no pointer and none of the keys that would use it (what
// its owner runs from it must still refuse while it rests, since an assistive technology's
// action reaches it), and Tab goes on from it. Once the focus leaves it, it is insensitive as
// any other resting control is.
namespace Resting {

void set(Gtk::Widget& control, bool resting);

// Whether `control` rests, insensitive or holding the focus.
bool rests(Gtk::Widget& control);

}  // namespace Resting
}  // namespace quor
