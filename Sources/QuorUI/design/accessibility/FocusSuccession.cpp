#include "QuorUI/design/accessibility/FocusSuccession.hpp"

#include <gtkmm/root.h>

namespace quor::FocusSuccession {
namespace {

// A container that refuses the focus (a page or a row on its way out), or is insensitive,
// offers nothing inside it.
bool refusesFocus(const Gtk::Widget& widget) { return !widget.get_can_focus() || !widget.get_sensitive(); }

bool takes(Gtk::Widget& widget, Gtk::DirectionType direction) {
  return widget.get_mapped() && widget.child_focus(direction);
}

}  // namespace

bool holds(Gtk::Widget& widget) {
  auto* root = widget.get_root();
  Gtk::Widget* focus = root ? root->get_focus() : nullptr;
  return focus && (focus == &widget || focus->is_ancestor(widget));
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

}  // namespace quor::FocusSuccession
