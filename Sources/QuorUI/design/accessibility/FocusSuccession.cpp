#include "QuorUI/design/accessibility/FocusSuccession.hpp"

#include <gtkmm/root.h>

#include "QuorUI/design/WeakWidget.hpp"

namespace quor::FocusSuccession {
namespace {

constexpr const char* openerKey = "quor-popover-opener";

Gtk::Widget* popoverAround(Gtk::Widget& widget) {
  for (Gtk::Widget* level = widget.get_parent(); level; level = level->get_parent())
    if (GTK_IS_POPOVER(level->gobj())) return level;
  return nullptr;
}

// A container that refuses the focus (a page or a row on its way out), or is insensitive,
// offers nothing inside it.
bool refusesFocus(const Gtk::Widget& widget) { return !widget.get_can_focus() || !widget.get_sensitive(); }

bool takes(Gtk::Widget& widget, Gtk::DirectionType direction) {
  return widget.get_mapped() && widget.child_focus(direction);
}

}  // namespace

// Asked of the window itself: the focus can still name a control whose page has just dropped it,
// whose C++ side is gone and must not be wrapped again.
bool holds(Gtk::Widget& widget) {
  GtkRoot* root = gtk_widget_get_root(widget.gobj());
  GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
  return focus && (focus == widget.gobj() || gtk_widget_is_ancestor(focus, widget.gobj()));
}

bool canTake(Gtk::Widget& widget) {
  if (!widget.get_mapped()) return false;
  for (Gtk::Widget* level = &widget; level; level = level->get_parent())
    if (refusesFocus(*level)) return false;
  return true;
}

bool handOver(Gtk::Widget& leaving, Gtk::Widget& successor) {
  return holds(leaving) && takes(successor, Gtk::DirectionType::TAB_FORWARD);
}

void rememberOpener(Gtk::Widget& from, Gtk::Widget& to) {
  Gtk::Widget* popover = popoverAround(to);
  if (!popover || from.is_ancestor(*popover)) return;
  g_object_set_data_full(G_OBJECT(popover->gobj()), openerKey, new WeakWidget(&from),
                         [](gpointer data) { delete static_cast<WeakWidget*>(data); });
}

Gtk::Widget& opener(Gtk::Widget& inside) {
  Gtk::Widget* control = &inside;
  while (Gtk::Widget* popover = popoverAround(*control)) {
    const auto* remembered = static_cast<const WeakWidget*>(g_object_get_data(G_OBJECT(popover->gobj()), openerKey));
    Gtk::Widget* from = remembered ? remembered->get() : nullptr;
    control = from && !from->is_ancestor(*popover) ? from : popover->get_parent();
    if (!control) return inside;
  }
  return *control;
}

bool toNeighbour(Gtk::Widget& leaving, const Gtk::Widget* within) {
  Gtk::Widget* branch = &leaving;
  for (Gtk::Widget* above = leaving.get_parent(); above && branch != within; above = above->get_parent())
    if (refusesFocus(*above)) branch = above;
  for (; branch && branch != within; branch = branch->get_parent()) {
    for (auto* next = branch->get_next_sibling(); next; next = next->get_next_sibling())
      if (takes(*next, Gtk::DirectionType::TAB_FORWARD)) return true;
    for (auto* previous = branch->get_prev_sibling(); previous; previous = previous->get_prev_sibling())
      if (takes(*previous, Gtk::DirectionType::TAB_BACKWARD)) return true;
  }
  return false;
}

bool toControlBefore(Gtk::Widget& container) {
  auto* window = dynamic_cast<Gtk::Widget*>(container.get_root());
  if (!window || !holds(container)) return false;
  // GTK's own step backwards from the focus passes over a container that refuses the focus.
  const bool took = container.get_can_focus();
  container.set_can_focus(false);
  const bool moved = window->child_focus(Gtk::DirectionType::TAB_BACKWARD);
  container.set_can_focus(took);
  return moved && !holds(container);
}

}  // namespace quor::FocusSuccession
