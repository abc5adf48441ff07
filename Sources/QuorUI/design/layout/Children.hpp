#pragma once
#include <gtkmm/widget.h>

namespace quor {

// Takes every child off a container of ours, as it must before its C++ side goes. A managed
// container is deleted only after its C side is gone, which has already let go of them.
inline void unparentChildren(Gtk::Widget& parent) {
  if (!parent.gobj()) return;
  while (Gtk::Widget* child = parent.get_first_child()) child->unparent();
}

}  // namespace quor
