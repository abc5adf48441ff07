#include "QuorUI/design/CardClick.hpp"

#include <gtkmm/gestureclick.h>
#include <gtkmm/settings.h>

#include <cmath>
#include <memory>

#include "QuorUI/design/Click.hpp"

namespace quor::CardClick {
namespace {

// The last press on a control of a card, and presses that went on from it as one multiple click,
// where they fell in the window: a double click is where the pointer stays, not where the card
// was, and the first click can move the card (a Run joining "Running now" above) or bring another
// card under the pointer.
struct ControlPress {
  const GtkRoot* window = nullptr;
  guint32 time = 0;
  graphene_point_t at{};
  // Whether the press under way belongs to a control's click.
  bool current = false;
};

// One for every card: presses come one at a time, each released on the card it went to.
ControlPress& lastControlPress() {
  static ControlPress press;
  return press;
}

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

graphene_point_t inWindow(Gtk::Widget& card, double x, double y) {
  const graphene_point_t point = GRAPHENE_POINT_INIT(static_cast<float>(x), static_cast<float>(y));
  graphene_point_t at = point;
  if (GtkRoot* root = gtk_widget_get_root(card.gobj()))
    if (!gtk_widget_compute_point(card.gobj(), GTK_WIDGET(root), &point, &at)) at = point;
  return at;
}

bool continues(const ControlPress& last, Gtk::Widget& card, guint32 time, const graphene_point_t& at) {
  if (!last.window || last.window != gtk_widget_get_root(card.gobj())) return false;
  const auto settings = card.get_settings();
  const int distance = settings->property_gtk_double_click_distance();
  return time - last.time <= static_cast<guint32>(settings->property_gtk_double_click_time().get_value()) &&
         std::abs(at.x - last.at.x) <= static_cast<float>(distance) &&
         std::abs(at.y - last.at.y) <= static_cast<float>(distance);
}

}  // namespace

void opens(Gtk::Widget& card, sigc::slot<void()> open) {
  // Ahead of the controls inside, which take their presses for themselves.
  auto presses = Gtk::GestureClick::create();
  presses->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  presses->signal_pressed().connect(sigc::track_object(
      [&card, gesture = presses.get()](int, double x, double y) {
        const guint32 time = gesture->get_current_event_time();
        const graphene_point_t at = inWindow(card, x, y);
        ControlPress& last = lastControlPress();
        last.current = controlAt(card, x, y) || continues(last, card, time, at);
        if (last.current) last = {gtk_widget_get_root(card.gobj()), time, at, true};
      },
      card));
  card.add_controller(presses);

  auto click = Gtk::GestureClick::create();
  Click::onRelease(card, *click, [&card, open = std::move(open)](double x, double y) {
    if (!lastControlPress().current && !controlAt(card, x, y)) open();
  });
  card.add_controller(click);
}

}  // namespace quor::CardClick
