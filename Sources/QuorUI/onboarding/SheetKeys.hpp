#pragma once
#include <gtkmm/button.h>

#include <functional>

namespace quor {

// The keyboard of the sheets and the walkthrough, as dialogs have it, wherever the focus is in
// the window: Escape presses the cancel button and Return the default button, each only while
// that button is shown and sensitive. Return is left alone while a button, check box or switch
// has the focus (it activates that control itself), and text fields do not swallow it. A sheet
// on its way out, or the walkthrough under a sheet, reacts to nothing.
namespace SheetKeys {

using ButtonOf = std::function<Gtk::Button*()>;

void attach(Gtk::Widget& owner, ButtonOf cancel, ButtonOf primary);

// Each time `owner` comes on screen the focus goes to `target` (the first field, or the default
// button), straight away, so that the dialog layer around it keeps it there.
void focusWhenShown(Gtk::Widget& owner, std::function<Gtk::Widget*()> target);

// Whether the widget is in the dialog layer shown in front (false in one that is leaving, and
// outside any layer).
bool isInShownLayer(Gtk::Widget& widget);

// Whether the window's focus is on the widget or inside it.
bool holdsFocus(Gtk::Widget& widget);

}  // namespace SheetKeys
}  // namespace quor
