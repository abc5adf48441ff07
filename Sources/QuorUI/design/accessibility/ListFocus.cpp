#include "QuorUI/design/accessibility/ListFocus.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "QuorUI/design/OwnClass.hpp"

namespace quor::ListFocus {
namespace {

constexpr const char* positionKey = "quor-list-row-position";

// The rows of a list whose rows say where they stand, in that order, whether shown or not.
std::vector<GtkWidget*> rowsByPosition(GtkWidget* list, const RowPosition& position) {
  std::vector<std::pair<std::size_t, GtkWidget*>> placed;
  for (GtkWidget* row = gtk_widget_get_first_child(list); row; row = gtk_widget_get_next_sibling(row))
    if (gtk_widget_get_visible(row))
      if (const auto at = position(*Glib::wrap(row))) placed.emplace_back(*at, row);
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GtkWidget*> rows;
  for (const auto& [at, row] : placed) rows.push_back(row);
  return rows;
}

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
  const auto* position = static_cast<const RowPosition*>(g_object_get_data(G_OBJECT(list), positionKey));
  std::vector<GtkWidget*> rows = position ? rowsByPosition(list, *position) : shownRows(list);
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
    // A row past the screen is hidden until the list scrolls to it, and GTK's own step passes
    // over what is hidden: its control takes the focus straight away, and the list scrolls.
    if (!gtk_widget_get_mapped(*next) && gtk_widget_grab_focus(*next)) return TRUE;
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

void install(Gtk::Widget& list, RowPosition position) {
  g_object_set_data_full(G_OBJECT(list.gobj()), positionKey, new RowPosition(std::move(position)),
                         [](gpointer data) { delete static_cast<RowPosition*>(data); });
  install(list);
}

void installOneStop(Gtk::Widget& list) { OwnClass::setFocusStep(list, oneStop); }

void installRow(Gtk::Widget& row) {
  if (!OwnClass::isOwn(row)) return;
  GTK_WIDGET_CLASS(G_OBJECT_GET_CLASS(row.gobj()))->grab_focus = firstControlTakesFocus;
}

void installOneStopAtFirstRow(Gtk::Widget& list) { OwnClass::setFocusStep(list, oneStopAtFirstRow); }

}  // namespace quor::ListFocus
