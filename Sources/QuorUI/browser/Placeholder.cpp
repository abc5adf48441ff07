/*
 * Everything is set once in the constructor, and no method changes the texts or the symbol
 * afterwards.
 */
#include "QuorUI/browser/Placeholder.hpp"

#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {

Placeholder::Placeholder(const std::string& symbol, const std::string& title, const std::string& description)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8), title_(title), description_(description) {
  BrowserStyle::install();
  icon_.set_from_icon_name(Symbols::iconName(symbol));
  icon_.set_pixel_size(48);
  icon_.add_css_class("quor-placeholder-icon");
  AccessibleName::decorative(icon_);
  title_.add_css_class("quor-placeholder-title");
  description_.add_css_class("quor-placeholder-description");
  description_.set_wrap(true);
  description_.set_justify(Gtk::Justification::CENTER);
  append(icon_);
  append(title_);
  append(description_);
  // Expanding claims the spare height and the centred alignment keeps the column in the middle of
  // it; without the expansion, a vertical box would leave it only its natural height.
  set_valign(Gtk::Align::CENTER);
  set_vexpand(true);
  set_margin(32);
}

}  // namespace quor
