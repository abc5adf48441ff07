/*
 * Builds a widget's title row in one go; nothing here changes it afterwards, so a new title means
 * a new header.
 */
#include "widgets/WidgetHeader.hpp"

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "widgets/WidgetView.hpp"

namespace quor {

WidgetHeader::WidgetHeader(const std::string& title, const std::string& symbol, bool light)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 5), title_(shownTitle(title)) {
  AccessibleName::set(title_, title);
  add_css_class("quor-widget-header");
  if (light) {
    add_css_class("light");
    // Symbol and title are marked one by one, because the frame measures each marked part and
    // collects its colour separately to shade the gradient.
    symbol_.add_css_class(WidgetParts::onGradient);
    title_.add_css_class(WidgetParts::onGradient);
  }
  symbol_.set_from_icon_name(Symbols::iconName(symbol));
  // It adorns the title beside it, which says the same.
  AccessibleName::decorative(symbol_);
  title_.set_xalign(0);
  set_valign(Gtk::Align::START);
  append(symbol_);
  append(title_);
}

std::string WidgetHeader::shownTitle(const std::string& title) { return Glib::ustring(title).uppercase(); }

}  // namespace quor
