#include "QuorUI/design/ModalContent.hpp"

#include "QuorKit/Uuid.hpp"
#include "QuorUI/design/ModalLayer.hpp"

namespace quor {

ModalContent::ModalContent(std::function<Gtk::Widget*()> view) : ModalContent(Uuid::random(), std::move(view)) {}

ModalContent::ModalContent(std::string id, std::function<Gtk::Widget*()> view)
    : id(std::move(id)), view(std::move(view)) {}

void ModalCloseAction::closeModal(Gtk::Widget& inside) {
  for (Gtk::Widget* widget = &inside; widget; widget = widget->get_parent())
    if (auto* layer = dynamic_cast<ModalLayer*>(widget)) return layer->close();
}

}  // namespace quor
