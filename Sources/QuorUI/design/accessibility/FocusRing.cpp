#include "QuorUI/design/accessibility/FocusRing.hpp"

#include <gtkmm/eventcontrollerlegacy.h>

#include <optional>
#include <utility>

namespace quor::FocusRing {
namespace {

// Which of the keyboard and the pointer an event says is in use; none for any other event.
std::optional<bool> keyboardInUse(const Glib::RefPtr<const Gdk::Event>& event) {
  switch (event->get_event_type()) {
    case Gdk::Event::Type::KEY_PRESS: return true;
    case Gdk::Event::Type::BUTTON_PRESS:
    case Gdk::Event::Type::TOUCH_BEGIN: return false;
    default: return std::nullopt;
  }
}

}  // namespace

void keepWhileTyping(Gtk::Window& window) {
  // Ahead of every other handler, which may take the event; this one only looks.
  auto events = Gtk::EventControllerLegacy::create();
  events->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  events->signal_event().connect(
      sigc::track_object(
          [&window](const Glib::RefPtr<const Gdk::Event>& event) {
            const auto keyboard = keyboardInUse(event);
            if (keyboard && *keyboard != window.has_css_class(keyboardClass)) {
              if (*keyboard) window.add_css_class(keyboardClass);
              else window.remove_css_class(keyboardClass);
            }
            return false;
          },
          window),
      false);
  window.add_controller(events);
}

void drawAround(Gtk::Widget& control, Gtk::Widget& around) {
  control.add_css_class("quor-ring-elsewhere");
  around.add_css_class("quor-ring-around");
  // The theme draws it from the control's own focus states, copied onto the widget around it.
  control.signal_state_flags_changed().connect(sigc::track_object(
      [&control, &around](Gtk::StateFlags) {
        const auto flags = control.get_state_flags();
        for (const auto& [state, name] : {std::pair{Gtk::StateFlags::FOCUSED, "focus"},
                                          std::pair{Gtk::StateFlags::FOCUS_VISIBLE, "focus-visible"}}) {
          if ((flags & state) == state) around.add_css_class(name);
          else around.remove_css_class(name);
        }
      },
      control, around));
}

}  // namespace quor::FocusRing
