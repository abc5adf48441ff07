#pragma once
#include <functional>
#include <string>

namespace Gtk {
class Widget;
}

namespace quor {

// The one dialog shown over the main window: an id and a function that builds its view (a
// managed widget), so the model holds no widget of its own.
struct ModalContent {
  std::string id;
  std::function<Gtk::Widget*()> view;
};

}  // namespace quor
