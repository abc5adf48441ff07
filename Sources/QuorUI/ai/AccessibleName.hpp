#pragma once
#include <gtkmm/widget.h>

#include <string>

namespace quor::AccessibleName {

// Names a control for assistive technologies where its visible content does not (an icon-only
// button, a tile whose content is several texts, a text field with only a placeholder).
void set(Gtk::Widget& widget, const std::string& name);

}  // namespace quor::AccessibleName
