#pragma once
#include <gtkmm/widget.h>

#include <string>

namespace quor {

// The name assistive technologies read for a control whose visible text says too little (an
// icon, a field known by its placeholder, a capitalised pill) or nothing at all.
namespace AccessibleName {

void set(Gtk::Widget& widget, const std::string& name);

}  // namespace AccessibleName
}  // namespace quor
