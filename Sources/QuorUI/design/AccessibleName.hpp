#pragma once
#include <gtkmm/widget.h>

#include <functional>
#include <string>

namespace quor {

// What screen readers (and the end-to-end tests) call a control. GTK 4.8 names a button only
// after a plain label child; an icon, a box of icon and label, or a clickable container would
// otherwise be read out by its type name ("GtkImage").
namespace AccessibleName {

// A fixed name, in place of one taken from a label.
void set(Gtk::Widget& control, const Glib::ustring& name);

// The name is what `label` shows, now and after every change.
void from(Gtk::Widget& control, Gtk::Widget& label);

// A button that stands for an on/off choice says which it is.
void setPressed(Gtk::Widget& control, bool pressed);

// The name is the control's tooltip, now and after every change (icon-only buttons).
void fromTooltip(Gtk::Widget& control);

// A container that opens something when clicked becomes a button for the keyboard and for
// assistive technologies: the button role, a place in the focus chain (Tab reaches the
// container first, then its own controls), a focus ring, and Enter or Space runs `activate`.
// Call it from the container's constructor, before it is shown, and name it with `set` or
// `from`. The container must be of a type of its own (`Glib::ObjectBase("QuorName")`), since
// its focus step is set on its class.
void makePressable(Gtk::Widget& container, std::function<void()> activate);

}  // namespace AccessibleName
}  // namespace quor
