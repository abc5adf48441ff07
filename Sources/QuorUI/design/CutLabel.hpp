#pragma once
#include <gtkmm/label.h>

namespace quor {

// A label that may be cut with an ellipsis shows the whole of its text on hover, and only while
// it is cut. Assistive technologies read the label's text, which is always whole.
namespace CutLabel {

void showWholeOnHover(Gtk::Label& label);

}  // namespace CutLabel
}  // namespace quor
