#pragma once
#include <glibmm/ustring.h>
#include <gtkmm/widget.h>

namespace quor {

// A control's tooltip text. GTK asks the display where the pointer is each time a shown
// widget's tooltip is set, so that a tooltip on screen follows its new words: on X11 a grab of
// the display and a round trip for each window down to the pointer's, while the widget is being
// made as much as once it is on screen. A widget not realized yet is under no pointer, shows no
// tooltip and tells no screen reader anything: its text is set while it is hidden for that
// moment, which spares the question and leaves the widget as the plain setter would.
namespace Tooltip {

void set(Gtk::Widget& widget, const Glib::ustring& text);

}  // namespace Tooltip
}  // namespace quor
