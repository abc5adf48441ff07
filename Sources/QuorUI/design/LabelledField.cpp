/*
 * Stacks a caption over the caller's field in a new managed box, 4 pixels apart, which the caller
 * must put into a parent.
 */
#include "QuorUI/design/LabelledField.hpp"

#include <gtkmm/label.h>

namespace quor::LabelledField {

Gtk::Box& around(const std::string& title, Gtk::Widget& field) {
  auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
  auto* caption = Gtk::make_managed<Gtk::Label>(title);
  caption->add_css_class("quor-field-label");
  caption->set_xalign(0);
  column->append(*caption);
  column->append(field);
  return *column;
}

}  // namespace quor::LabelledField
