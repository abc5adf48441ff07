#pragma once
#include <gtkmm/widget.h>

#include "QuorUI/app/ModalContent.hpp"

namespace quor {

// What a dialog's content calls to close itself: closes the nearest modal layer around the
// widget, and does nothing outside any.
namespace ModalCloseAction {

void closeModal(Gtk::Widget& inside);

}  // namespace ModalCloseAction
}  // namespace quor
