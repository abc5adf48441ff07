/*
 * Links dialog content with the layer around it through the widget tree: upwards by type to close,
 * downwards by an object-data mark to find the title.
 */
#include "QuorUI/design/ModalContent.hpp"

#include "QuorUI/design/ModalLayer.hpp"

namespace quor {
namespace {

constexpr const char* titleKey = "quor-modal-title";

}  // namespace

void ModalCloseAction::closeModal(Gtk::Widget& inside) {
  for (Gtk::Widget* widget = &inside; widget; widget = widget->get_parent())
    if (auto* layer = dynamic_cast<ModalLayer*>(widget)) return layer->close();
}

void ModalTitle::mark(Gtk::Widget& title) { g_object_set_data(G_OBJECT(title.gobj()), titleKey, GINT_TO_POINTER(1)); }

// Depth first, testing a widget before its children, so with several marks the first in child
// order wins.
Gtk::Widget* ModalTitle::find(Gtk::Widget& content) {
  if (g_object_get_data(G_OBJECT(content.gobj()), titleKey)) return &content;
  for (Gtk::Widget* child = content.get_first_child(); child; child = child->get_next_sibling())
    if (Gtk::Widget* title = find(*child)) return title;
  return nullptr;
}

}  // namespace quor
