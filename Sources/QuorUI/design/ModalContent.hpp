#pragma once
#include <gtkmm/widget.h>

#include "QuorUI/app/ModalContent.hpp"

namespace quor {

// What a dialog's content calls to close itself: closes the nearest modal layer around the
// widget, and does nothing outside any.
namespace ModalCloseAction {

void closeModal(Gtk::Widget& inside);

}  // namespace ModalCloseAction

// The label that titles a dialog's content: the dialog around it is read by that title when it
// opens, and by the label's new text after a change.
namespace ModalTitle {

void mark(Gtk::Widget& title);
// The marked title inside `content`, none without one.
Gtk::Widget* find(Gtk::Widget& content);

}  // namespace ModalTitle
}  // namespace quor
