#pragma once
#include <gtk/gtk.h>
#include <gtkmm/widget.h>

namespace quor {

// What a widget of a type of our own (`Glib::ObjectBase("QuorName")`) sets on its class, which
// reaches every widget of that type and no other.
namespace OwnClass {

// How a class moves the keyboard focus into and through its widgets (GTK's `focus` step, which
// gtkmm 4.8 does not let C++ override).
using FocusStep = gboolean (*)(GtkWidget* widget, GtkDirectionType direction);

// Whether `widget` has a type of its own; complains when it has not.
bool isOwn(Gtk::Widget& widget);

// Gives the widget's class `step`, once per class; the step hands what it leaves to
// `inheritedFocusStep`.
void setFocusStep(Gtk::Widget& widget, FocusStep step);

// What the class's step was before `setFocusStep`.
gboolean inheritedFocusStep(GtkWidget* widget, GtkDirectionType direction);

}  // namespace OwnClass
}  // namespace quor
