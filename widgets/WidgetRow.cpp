#include "widgets/WidgetRow.hpp"

#include "QuorUI/design/OwnClass.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"

namespace quor {
namespace {

// A box moves the focus only into its children: the row, whose children take none, takes it
// itself, and lets the next key move it on.
gboolean rowTakesFocus(GtkWidget* row, GtkDirectionType) {
  return !gtk_widget_is_focus(row) && gtk_widget_grab_focus(row);
}

}  // namespace

WidgetRow::WidgetRow(const std::string& name, int spacing)
    : Glib::ObjectBase("QuorWidgetRow"), Gtk::Box(Gtk::Orientation::HORIZONTAL, spacing) {
  add_css_class("quor-widget-row");
  g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_LIST_ITEM, nullptr);
  AccessibleName::set(*this, name);
  set_focusable(true);
  OwnClass::setFocusStep(*this, rowTakesFocus);
}

}  // namespace quor
