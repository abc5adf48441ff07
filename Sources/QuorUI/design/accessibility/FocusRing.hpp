#pragma once
#include <gtkmm/window.h>

namespace quor {

// GTK 4.8 hides the focus ring three seconds after the last key press, so a person who reads
// or listens before pressing the next key no longer sees where the focus is. While the keyboard
// is in use (from a key press to the next press of a pointer button) a window made to keep its
// ring carries the class `quor-keyboard`, under which the theme draws the ring on the focused
// control (`:focus`, not GTK's timed `:focus-visible`).
namespace FocusRing {

inline constexpr const char* keyboardClass = "quor-keyboard";

// Call it once per window, before it is shown.
void keepWhileTyping(Gtk::Window& window);

// `control`'s ring is drawn round `around`, which holds it and more (a card whose main button
// covers only its upper part), instead of round `control` itself, whose edge would cross it.
void drawAround(Gtk::Widget& control, Gtk::Widget& around);

}  // namespace FocusRing
}  // namespace quor
