#include "QuorUI/design/CardClick.hpp"

#include <gtkmm/gestureclick.h>
#include <gtkmm/settings.h>

#include <cmath>
#include <memory>

namespace quor::CardClick {
namespace {

// The last press on a control of the card, and presses that went on from it as one multiple
// click.
struct ControlPress {
  guint32 time = 0;
  double x = 0, y = 0;
  bool held = false;
  // Whether the press under way belongs to a control's click.
  bool current = false;
};

bool isControl(GtkWidget* widget) {
  switch (gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(widget))) {
    case GTK_ACCESSIBLE_ROLE_BUTTON:
    case GTK_ACCESSIBLE_ROLE_LINK:
    case GTK_ACCESSIBLE_ROLE_CHECKBOX:
    case GTK_ACCESSIBLE_ROLE_SWITCH:
      return true;
    default:
      return false;
  }
}

bool controlAt(Gtk::Widget& card, double x, double y) {
  for (GtkWidget* widget = gtk_widget_pick(card.gobj(), x, y, GTK_PICK_DEFAULT); widget && widget != card.gobj();
       widget = gtk_widget_get_parent(widget))
    if (isControl(widget)) return true;
  return false;
}

bool continues(const ControlPress& last, Gtk::Widget& card, guint32 time, double x, double y) {
  if (!last.held) return false;
  const auto settings = card.get_settings();
  const int distance = settings->property_gtk_double_click_distance();
  return time - last.time <= static_cast<guint32>(settings->property_gtk_double_click_time().get_value()) &&
         std::abs(x - last.x) <= distance && std::abs(y - last.y) <= distance;
}

}  // namespace

void opens(Gtk::Widget& card, sigc::slot<void()> open) {
  auto last = std::make_shared<ControlPress>();
  // Ahead of the controls inside, which take their presses for themselves.
  auto presses = Gtk::GestureClick::create();
  presses->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  presses->signal_pressed().connect(sigc::track_object(
      [&card, last, gesture = presses.get()](int, double x, double y) {
        const guint32 time = gesture->get_current_event_time();
        last->current = controlAt(card, x, y) || continues(*last, card, time, x, y);
        if (last->current) *last = {time, x, y, true, true};
      },
      card));
  card.add_controller(presses);

  auto click = Gtk::GestureClick::create();
  click->signal_released().connect(sigc::track_object(
      [&card, last, open = std::move(open)](int, double x, double y) {
        if (!last->current && !controlAt(card, x, y)) open();
      },
      card));
  card.add_controller(click);
}

}  // namespace quor::CardClick
