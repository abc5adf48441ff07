#include "QuorUI/design/WrappingText.hpp"

namespace quor::WrappingText {

void apply(Gtk::Label& label) {
  label.set_xalign(0);
  label.set_wrap(true);
  label.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  label.set_width_chars(minimumCharacters);
}

}  // namespace quor::WrappingText
