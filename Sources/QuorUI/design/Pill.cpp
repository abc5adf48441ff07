#include "QuorUI/design/Pill.hpp"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerlegacy.h>
#include <gtkmm/settings.h>

#include <utility>

namespace quor {

Pill::Pill(std::string_view title, PillStyle style, std::optional<std::string> systemImage,
           std::function<void()> action)
    : label_(title, style, std::move(systemImage)), action_(std::move(action)) {
  button_.add_css_class("quor-pill-button");
  button_.set_child(label_);
  label_.names(button_);
  button_.signal_clicked().connect(sigc::track_object(
      [this] {
        if (std::exchange(repeatedPress_, false)) return;
        if (action_) action_();
      },
      *this));
  set_halign(Gtk::Align::START);
  set_valign(Gtk::Align::CENTER);
  setChild(button_);
  pressable(button_);
}

// Not a gesture: the button's own click claims the press, which would cancel a gesture here
// and with it its count of presses.
Pill& Pill::oncePerDoubleClick() {
  auto presses = Gtk::EventControllerLegacy::create();
  presses->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  presses->signal_event().connect(
      sigc::track_object(
          [this](const Glib::RefPtr<const Gdk::Event>& event) {
            const auto type = event->get_event_type();
            if (type == Gdk::Event::Type::BUTTON_PRESS) {
              const guint32 time = event->get_time();
              const auto doubleClick = static_cast<guint32>(
                  Gtk::Settings::get_default()->property_gtk_double_click_time().get_value());
              repeatedPress_ = lastPress_ && time - *lastPress_ <= doubleClick;
              lastPress_ = time;
            } else if (type == Gdk::Event::Type::BUTTON_RELEASE) {
              // The click comes within this release; a press that ends in no click (let go
              // beside the button) leaves nothing for a later click from the keyboard.
              Glib::signal_idle().connect_once(sigc::track_object([this] { repeatedPress_ = false; }, *this));
            }
            return false;
          },
          *this),
      false);
  button_.add_controller(presses);
  return *this;
}

}  // namespace quor
