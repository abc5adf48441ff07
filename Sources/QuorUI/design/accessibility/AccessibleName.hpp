#pragma once
#include <gtkmm/dropdown.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>
#include <gtkmm/widget.h>

#include <functional>
#include <string>
#include <vector>

namespace quor {

// What screen readers (and the end-to-end tests) call a control. GTK 4.8 names a button only
// after a plain label child; an icon, a box of icon and label, or a clickable container would
// otherwise be read out by its type name ("GtkImage").
namespace AccessibleName {

// A fixed name, in place of one taken from a label or a tooltip. A menu button's name goes to
// its toggle.
void set(Gtk::Widget& control, const Glib::ustring& name);

// The name `set` gave `control` last, empty when it gave none (GTK 4.8 cannot be asked).
std::string given(Gtk::Widget& control);

// The cell GTK made around `content` in a grid (which it names after its type) reads as `name`.
void nameCell(Gtk::Widget& content, const Glib::ustring& name);

// The name is what `label` is called (its text, or the name given to a label shown in
// capitals), now and after every change, which assistive technologies are told of.
void from(Gtk::Widget& control, Gtk::Label& label);

// An image that only adorns what its neighbours say: assistive technologies pass it by. Call
// it before the image is shown.
void decorative(Gtk::Widget& image);

// One of a set of options of which one is chosen (a segment, a theme card) reads as a radio
// button; `setChosen` says whether it is the chosen one. Call `makeOption` before it is shown.
void makeOption(Gtk::Widget& option);
// A button that turns one thing on or off, beside others that do the same (a filter chip),
// reads as a check box; `setChosen` says whether it is on. Call it before it is shown.
void makeCheckable(Gtk::Widget& control);
void setChosen(Gtk::Widget& option, bool chosen);

// One of a list of places (a sidebar row) says whether it is the one shown.
void setSelected(Gtk::Widget& place, bool selected);

// A drop-down of a string list reads as `label` and the option chosen ("When you press Pull:
// Merge"), now and after every choice, on the drop-down and on the button inside it that takes
// the focus; each option of its open list reads as its title, where GTK 4.8 would leave the
// rows unnamed. Call it once the drop-down has its model and before it is shown.
void nameDropDown(Gtk::DropDown& dropDown, const Glib::ustring& label);

// The name is the control's tooltip, now and after every change (icon-only buttons).
void fromTooltip(Gtk::Widget& control);

// GTK 4.8 shows a menu button and the toggle inside it as two buttons, and tells assistive
// technologies only of the toggle's own sensitivity: the toggle becomes the one control they
// meet, and it follows the menu button's sensitivity. Call it before the menu button is shown.
void makeMenuButton(Gtk::Widget& menuButton);

// A container that opens something when clicked becomes a button for the keyboard and for
// assistive technologies: the button role, a place in the focus chain (Tab reaches the
// container first, then its own controls), a focus ring, and Enter or Space runs `activate`,
// as does its first accessible action, "click". Call it from the container's constructor,
// before it is shown, and name it with `set` or `from`. The container must be of a type of its
// own (`Glib::ObjectBase("QuorName")`), since its focus step and actions are set on its class.
void makePressable(Gtk::Widget& container, std::function<void()> activate);

// Tab goes through the children of `container` in the order they were added, where GTK would
// sort them by where they are drawn: a control an overlay draws at a card's corner comes after
// what it acts on. The container must be of a type of its own, as for `makePressable`.
void focusInChildOrder(Gtk::Widget& container);

// Tab goes through `stops` (widgets inside `container`, each a control or a container of
// them, living as long as it) in their order, where one part of the drawing belongs between
// parts of another (a side panel beside a page's header, before the page's tabs). Every control
// Tab should reach inside `container` must be within a stop. The container must be of a type of
// its own, as for `makePressable`.
void focusInOrder(Gtk::Widget& container, const std::vector<Gtk::Widget*>& stops);

// An accessible action of a container of a type of its own, under a name a person can read
// ("open-terminal"; after the "click" of a pressable one); a menu item inside may name it too.
void addAction(Gtk::Widget& container, const char* name, std::function<void()> run);

// A control that GTK 4.8 leaves without an accessible action (a check box) offers "click",
// which does what a click does.
void offerClick(Gtk::Widget& control);

// GTK 4.8 tells assistive technologies that what a popover holds sits at its parent's
// origin, not where the popover is drawn: each time the popover is laid out, its allocation
// takes the offset of its surface, which moves nothing on screen (a popover draws and picks in
// a surface of its own). Call it before the popover is first shown.
void placePopover(Gtk::Popover& popover);

// GTK 4.8 tells assistive technologies only of a widget's own sensitivity, so the controls of
// a page made insensitive under a dialog would still say they can be used (and refuse when
// used). From this call on, every widget says it is insensitive while any container around it
// is. Call it once, before the first window.
void followInsensitiveContainers();

// A label that shows `text` in capitals, which screen readers would spell out letter by
// letter: they read the words as written.
void showInCapitals(Gtk::Label& label, const Glib::ustring& text);

}  // namespace AccessibleName
}  // namespace quor
