#include "QuorUI/design/TextField.hpp"

namespace quor::TextField {

// Both looks live in the theme's style sheet, beside the entry's.
void area(Gtk::Widget& box) { box.add_css_class("quor-field"); }

void placeholder(Gtk::Label& label) { label.add_css_class("quor-field-placeholder"); }

}  // namespace quor::TextField
