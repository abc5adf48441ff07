#include "QuorUI/design/Tooltip.hpp"

#include <gtk/gtk.h>

namespace quor::Tooltip {

namespace {

// A stack shows another page when the one it shows is hidden, and keeps that one when it comes
// back: its pages go the plain way.
bool hidingChangesTheParent(Gtk::Widget& widget) {
  const Gtk::Widget* parent = widget.get_parent();
  return parent && GTK_IS_STACK(parent->gobj());
}

}  // namespace

void set(Gtk::Widget& widget, const Glib::ustring& text) {
  if (widget.get_realized() || !widget.get_visible() || hidingChangesTheParent(widget))
    return widget.set_tooltip_text(text);
  widget.set_visible(false);
  widget.set_tooltip_text(text);
  widget.set_visible(true);
}

}  // namespace quor::Tooltip
