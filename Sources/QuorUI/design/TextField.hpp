#pragma once
#include <gtkmm/label.h>
#include <gtkmm/widget.h>

namespace quor {

// The design system's one text field look for fields GTK does not draw as an entry: a text view
// inside a box of its own, with a label laid over it until something is typed.
namespace TextField {

// Draws `box` (which holds the text view) as a text field: the entry's fill, hairline and
// corners, and its focus ring while the text view has the focus.
void area(Gtk::Widget& box);

// Draws `label` as a field's placeholder, in the colour every placeholder has.
void placeholder(Gtk::Label& label);

}  // namespace TextField
}  // namespace quor
