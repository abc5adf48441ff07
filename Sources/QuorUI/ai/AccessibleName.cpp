/*
 * Sets a widget's accessible label through GTK's C call, whose property list ends with -1.
 */
#include "QuorUI/ai/AccessibleName.hpp"

namespace quor::AccessibleName {

void set(Gtk::Widget& widget, const std::string& name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
}

}  // namespace quor::AccessibleName
