#pragma once
#include <functional>
#include <string>
#include <utility>

#include "QuorKit/Uuid.hpp"

namespace Gtk {
class Widget;
}

namespace quor {

// The one dialog shown over the main window: an id and a function that builds its view (a
// managed widget), so the model holds no widget of its own. Made without an id it gets a new
// one, so two dialogs built alike are still told apart.
struct ModalContent {
  std::string id;
  std::function<Gtk::Widget*()> view;

  explicit ModalContent(std::function<Gtk::Widget*()> view) : ModalContent(Uuid::random(), std::move(view)) {}
  ModalContent(std::string id, std::function<Gtk::Widget*()> view) : id(std::move(id)), view(std::move(view)) {}
};

}  // namespace quor
