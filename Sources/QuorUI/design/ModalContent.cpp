#include "QuorUI/design/ModalContent.hpp"

#include "QuorUI/design/ModalLayer.hpp"

namespace quor {

void ModalCloseAction::closeModal(Gtk::Widget& inside) {
  for (Gtk::Widget* widget = &inside; widget; widget = widget->get_parent())
    if (auto* layer = dynamic_cast<ModalLayer*>(widget)) return layer->close();
}

}  // namespace quor
