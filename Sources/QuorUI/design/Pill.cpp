#include "QuorUI/design/Pill.hpp"

namespace quor {

Pill::Pill(std::string_view title, PillStyle style, std::optional<std::string> systemImage,
           std::function<void()> action)
    : label_(title, style, std::move(systemImage)), action_(std::move(action)) {
  button_.add_css_class("quor-pill-button");
  button_.set_child(label_);
  label_.names(button_);
  button_.signal_clicked().connect(sigc::track_object(
      [this] {
        if (action_) action_();
      },
      *this));
  set_halign(Gtk::Align::START);
  set_valign(Gtk::Align::CENTER);
  setChild(button_);
  pressable(button_);
}

}  // namespace quor
