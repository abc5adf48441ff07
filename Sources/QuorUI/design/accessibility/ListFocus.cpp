#include "QuorUI/design/accessibility/ListFocus.hpp"

#include <algorithm>
#include <vector>

#include "QuorUI/design/OwnClass.hpp"

namespace quor::ListFocus {
namespace {

// The rows the list shows, in the order they are drawn. A list keeps rows it no longer shows
// where they last stood; those are passed over.
std::vector<GtkWidget*> shownRows(GtkWidget* list) {
  std::vector<GtkWidget*> rows;
  for (GtkWidget* row = gtk_widget_get_first_child(list); row; row = gtk_widget_get_next_sibling(row))
    if (gtk_widget_get_visible(row) && gtk_widget_get_child_visible(row)) rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(), [](GtkWidget* a, GtkWidget* b) {
    GtkAllocation first, second;
    gtk_widget_get_allocation(a, &first);
    gtk_widget_get_allocation(b, &second);
    return first.y != second.y ? first.y < second.y : first.x < second.x;
  });
  return rows;
}

gboolean rowsInOrder(GtkWidget* list, GtkDirectionType direction) {
  const bool forward = direction == GTK_DIR_TAB_FORWARD;
  if (!forward && direction != GTK_DIR_TAB_BACKWARD) return OwnClass::inheritedFocusStep(list, direction);
  std::vector<GtkWidget*> rows = shownRows(list);
  if (!forward) std::reverse(rows.begin(), rows.end());
  auto next = rows.begin();
  if (GtkWidget* holder = gtk_widget_get_focus_child(list)) {
    if (gtk_widget_child_focus(holder, direction)) return TRUE;
    next = std::find(rows.begin(), rows.end(), holder);
    if (next != rows.end()) ++next;
  } else if (gtk_widget_is_focus(list)) {
    return FALSE;
  }
  for (; next != rows.end(); ++next) {
    gtk_widget_set_focusable(*next, FALSE);
    if (gtk_widget_child_focus(*next, direction)) return TRUE;
  }
  return FALSE;
}

gboolean oneStopAtFirstRow(GtkWidget* list, GtkDirectionType direction) {
  if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD)
    return OwnClass::inheritedFocusStep(list, direction);
  if (gtk_widget_get_focus_child(list) || gtk_widget_is_focus(list)) return FALSE;
  for (GtkWidget* row : shownRows(list))
    if (gtk_widget_grab_focus(row)) return TRUE;
  return FALSE;
}

gboolean oneStop(GtkWidget* list, GtkDirectionType direction) {
  const bool tab = direction == GTK_DIR_TAB_FORWARD || direction == GTK_DIR_TAB_BACKWARD;
  if (tab && gtk_widget_get_focus_child(list)) return FALSE;
  return OwnClass::inheritedFocusStep(list, direction);
}

gboolean firstControlTakesFocus(GtkWidget* row) {
  for (GtkWidget* child = gtk_widget_get_first_child(row); child; child = gtk_widget_get_next_sibling(child))
    if (gtk_widget_grab_focus(child)) return TRUE;
  return FALSE;
}

}  // namespace

void install(Gtk::Widget& list) { OwnClass::setFocusStep(list, rowsInOrder); }

void installOneStop(Gtk::Widget& list) { OwnClass::setFocusStep(list, oneStop); }

void installRow(Gtk::Widget& row) {
  if (!OwnClass::isOwn(row)) return;
  GTK_WIDGET_CLASS(G_OBJECT_GET_CLASS(row.gobj()))->grab_focus = firstControlTakesFocus;
}

void installOneStopAtFirstRow(Gtk::Widget& list) { OwnClass::setFocusStep(list, oneStopAtFirstRow); }

}  // namespace quor::ListFocus
