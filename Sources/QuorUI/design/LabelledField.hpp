#pragma once
#include <gtkmm/box.h>

#include <string>

namespace quor {

// A text field with its name above it: a placeholder goes as soon as the field holds text, so
// a filled field would no longer say what it holds.
namespace LabelledField {

// A new managed column of the caption `title` and `field`.
Gtk::Box& around(const std::string& title, Gtk::Widget& field);

}  // namespace LabelledField
}  // namespace quor
