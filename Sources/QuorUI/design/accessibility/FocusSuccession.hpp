#pragma once
#include <gtkmm/widget.h>

namespace quor {

// Where the keyboard focus goes when the control that holds it goes: GTK 4.8 lets it fall to
// the nearest container that can take it (an unnamed scroll pane) or to nothing, and the next
// Tab starts again at the top of the window. Here it goes to the control's successor.
namespace FocusSuccession {

// Whether the focus of `widget`'s window is on it or inside it.
bool holds(Gtk::Widget& widget);

// Whether `widget` could take the focus now: it shows, and neither it nor any container
// around it is insensitive or refuses the focus (a page on its way out).
bool canTake(Gtk::Widget& widget);

// When `leaving` holds the focus, gives it to `successor` (its first control, for a
// container); true when `successor` took it. Call it before `leaving` is hidden, made
// insensitive or removed, once `successor` shows.
bool handOver(Gtk::Widget& leaving, Gtk::Widget& successor);

// Remembers `from` as the control that opened the popover (or menu) around `to`, when the
// focus moves from one to the other and `from` is outside that popover.
void rememberOpener(Gtk::Widget& from, Gtk::Widget& to);

// The control outside every popover around `inside` that opened them: the one the focus came
// from when it entered each, else the widget the popover is attached to (a menu's button);
// `inside` itself outside any popover.
Gtk::Widget& opener(Gtk::Widget& inside);

// Gives the focus to the control nearest to `leaving`: the first one after it among its
// siblings, else the last one before it, else the same one level up, never above `within`.
// Nothing inside `leaving`, nor inside a container that no longer takes the focus, is offered.
// True when a control took it.
bool toNeighbour(Gtk::Widget& leaving, const Gtk::Widget* within = nullptr);

// Gives the focus, held inside `container`, to the control Tab order puts before the container,
// as Shift+Tab from its first control would, without a stop at any control of its own on the
// way (each would be heard). True when a control outside it took the focus.
bool toControlBefore(Gtk::Widget& container);

}  // namespace FocusSuccession
}  // namespace quor
