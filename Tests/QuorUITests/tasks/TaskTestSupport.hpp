#pragma once
#include <gtk/gtk.h>
#include <gtkmm/entry.h>

namespace quor::test {

// Return in a text field: what its text part's key binding emits.
inline void pressReturn(Gtk::Entry& field) {
  g_signal_emit_by_name(gtk_editable_get_delegate(GTK_EDITABLE(field.gobj())), "activate");
}

}  // namespace quor::test
