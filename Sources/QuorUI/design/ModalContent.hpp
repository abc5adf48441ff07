#pragma once
#include <gtkmm/widget.h>

#include <functional>
#include <string>

namespace quor {

// The one generic dialog shown over the main window: its content and an id that tells two
// dialogs apart even when built alike (a new one for every value made without an id).
struct ModalContent {
  std::string id;
  std::function<Gtk::Widget*()> view;  // makes the dialog's content (a managed widget)

  explicit ModalContent(std::function<Gtk::Widget*()> view);
  ModalContent(std::string id, std::function<Gtk::Widget*()> view);
};

// What a dialog's content calls to close itself: closes the nearest modal layer around the
// widget, and does nothing outside any.
namespace ModalCloseAction {

void closeModal(Gtk::Widget& inside);

}  // namespace ModalCloseAction
}  // namespace quor
