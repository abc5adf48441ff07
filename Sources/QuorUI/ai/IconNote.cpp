/*
 * Lays out a symbol and a wrapping label in two grid columns and swaps their content and colour
 * class on request. The symbol is marked decorative, so the text has to carry the meaning by
 * itself.
 */
#include "QuorUI/ai/IconNote.hpp"

#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {

IconNote::IconNote() {
  set_column_spacing(6);
  AIStyle::install();
  AIStyle::leadText(symbol_);
  AccessibleName::decorative(symbol_);
  AIStyle::wrapping(label_);
  label_.set_hexpand(true);
  attach(symbol_, 0, 0);
  attach(label_, 1, 0);
}

void IconNote::show(const std::string& text, const std::string& symbol) {
  label_.set_text(text);
  symbol_.set_from_icon_name(Symbols::iconName(symbol));
}

void IconNote::setTone(const char* toneClass) {
  // tone_ remembers the one class set here, so changing the tone leaves classes added from
  // outside, such as "quor-ai-caption", in place.
  if (tone_ == toneClass) return;
  if (!tone_.empty()) remove_css_class(tone_);
  tone_ = toneClass;
  add_css_class(tone_);
}

}  // namespace quor
