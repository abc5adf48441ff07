#include "QuorUI/design/WindowAttention.hpp"

#include <gtkmm/eventcontrollerlegacy.h>

namespace quor {

WindowAttention::WindowAttention(Gtk::Window& window, int restAfterMs)
    : restAfterMs_(restAfterMs), lastSeenUs_(g_get_monotonic_time()) {
  // Sees every event the window gets before its widgets do, and lets each go on.
  auto events = Gtk::EventControllerLegacy::create();
  events->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  events->signal_event().connect(
      [this](const Glib::RefPtr<const Gdk::Event>&) {
        noticeUser();
        return false;
      },
      false);
  window.add_controller(events);
  window.property_is_active().signal_changed().connect(sigc::mem_fun(*this, &WindowAttention::noticeUser));
  armRest(gint64(restAfterMs_) * 1000);
}

WindowAttention::~WindowAttention() { restTimer_.disconnect(); }

void WindowAttention::noticeUser() {
  lastSeenUs_ = g_get_monotonic_time();
  resting.set(false);
  // One timer for the whole quiet time, not one per event: it looks again when it fires.
  if (!restTimer_.connected()) armRest(gint64(restAfterMs_) * 1000);
}

void WindowAttention::armRest(gint64 delayUs) {
  restTimer_ = Glib::signal_timeout().connect(
      [this] {
        restIfQuiet();
        return false;
      },
      static_cast<unsigned>((delayUs + 999) / 1000));
}

void WindowAttention::restIfQuiet() {
  const gint64 quietUs = g_get_monotonic_time() - lastSeenUs_;
  const gint64 restAfterUs = gint64(restAfterMs_) * 1000;
  if (quietUs >= restAfterUs) resting.set(true);
  else armRest(restAfterUs - quietUs);
}

}  // namespace quor
