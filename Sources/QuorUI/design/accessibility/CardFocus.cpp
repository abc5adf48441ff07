#include "QuorUI/design/accessibility/CardFocus.hpp"

#include <gtk/gtk.h>
#include <gtkmm/root.h>

namespace quor::CardFocus {

bool stepWithin(Gtk::Widget& card, bool forward) {
  auto* root = card.get_root();
  Gtk::Widget* focus = root ? root->get_focus() : nullptr;
  if (!focus || focus == &card || !focus->is_ancestor(card)) return false;
  // The card around the control is the nearest container that takes the focus itself; with none
  // up to `card`, the focus is on the card.
  const auto direction = forward ? Gtk::DirectionType::TAB_FORWARD : Gtk::DirectionType::TAB_BACKWARD;
  for (Gtk::Widget* holder = focus->get_parent(); holder; holder = holder->get_parent()) {
    if (holder->get_focusable()) return holder->child_focus(direction);
    if (holder == &card) break;
  }
  return false;
}

bool inPopover(const Gtk::Widget& focus, const Gtk::Widget& card) {
  for (const Gtk::Widget* widget = &focus; widget && widget != &card; widget = widget->get_parent())
    if (GTK_IS_POPOVER(widget->gobj())) return true;
  return false;
}

}  // namespace quor::CardFocus
