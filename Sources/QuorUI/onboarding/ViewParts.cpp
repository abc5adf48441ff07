/*
 * Builds labels and icons as managed widgets with their style applied, and returns references that
 * the caller appends to a parent, which then owns them.
 */
#include "QuorUI/onboarding/ViewParts.hpp"

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WrappingText.hpp"

namespace quor::ViewParts {

Gtk::Label& label(const std::string& text, const char* cssClass, bool wrapping) {
  auto* label = Gtk::make_managed<Gtk::Label>(text);
  label->add_css_class(cssClass);
  label->set_xalign(0);
  label->set_wrap(wrapping);
  // Matters once wrapping is on: lines break between words where they can, and inside a word that
  // is too long for a line.
  label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  WrappingText::breakWithoutHyphens(*label);
  return *label;
}

Gtk::Image& symbol(const std::string& name, const char* cssClass) {
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(Symbols::iconName(name));
  if (cssClass) image->add_css_class(cssClass);
  AccessibleName::decorative(*image);
  return *image;
}

Gtk::Widget& symbolBeside(const std::string& name, const char* cssClass) {
  auto* holder = Gtk::make_managed<Gtk::Box>();
  // Keeps the icon at the top when the label beside it runs to several lines.
  holder->set_valign(Gtk::Align::START);
  holder->append(symbol(name, cssClass));
  return *holder;
}

}  // namespace quor::ViewParts
