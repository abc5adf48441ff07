#include "QuorUI/design/Tooltip.hpp"

namespace quor::Tooltip {

void set(Gtk::Widget& widget, const Glib::ustring& text) {
  if (widget.get_realized() || !widget.get_visible()) return widget.set_tooltip_text(text);
  widget.set_visible(false);
  widget.set_tooltip_text(text);
  widget.set_visible(true);
}

}  // namespace quor::Tooltip
