/*
 * Builds a round icon button that runs the given action when clicked.
 */
#include "QuorUI/design/IconButton.hpp"

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {

IconButton::IconButton(const std::string& systemImage, const std::string& help, std::function<void()> action)
    : action_(std::move(action)) {
  add_css_class("quor-icon-button");
  set_icon_name(Symbols::iconName(systemImage));
  Tooltip::set(*this, help);
  // Follows the tooltip, from which the accessible name is taken.
  AccessibleName::fromTooltip(*this);
  set_halign(Gtk::Align::CENTER);
  set_valign(Gtk::Align::CENTER);
  signal_clicked().connect(sigc::track_object(
      [this] {
        // The action defaults to an empty function, and calling one would throw.
        if (action_) action_();
      },
      *this));
}

}  // namespace quor
