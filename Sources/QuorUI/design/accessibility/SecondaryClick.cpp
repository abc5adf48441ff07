#include "QuorUI/design/accessibility/SecondaryClick.hpp"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollerlegacy.h>

#include <memory>
#include <utility>

namespace quor {

namespace {

bool isSecondaryButton(const Gdk::Event& event, Gdk::Event::Type type) {
  return event.get_event_type() == type && event.get_button() == GDK_BUTTON_SECONDARY;
}

// Where `event` happened, in `widget`'s own coordinates.
std::pair<double, double> pointIn(Gtk::Widget& widget, const Gdk::Event& event) {
  double x = 0, y = 0, surfaceX = 0, surfaceY = 0, inX = 0, inY = 0;
  event.get_position(x, y);
  GtkNative* native = gtk_widget_get_native(widget.gobj());
  if (!native) return {x, y};
  gtk_native_get_surface_transform(native, &surfaceX, &surfaceY);
  if (!gtk_widget_translate_coordinates(GTK_WIDGET(native), widget.gobj(), x - surfaceX, y - surfaceY, &inX, &inY))
    return {x, y};
  return {inX, inY};
}

}  // namespace

// The press and the release as they come, not a click gesture: GTK 4.8 can cancel a gesture's
// press right after a menu closed (the window's focus still settling), and the click it began
// is then never told, though its release reaches the widget.
void onSecondaryClick(Gtk::Widget& widget, sigc::slot<void(double, double)> open) {
  auto buttons = Gtk::EventControllerLegacy::create();
  auto pressed = std::make_shared<bool>(false);
  buttons->signal_event().connect(
      sigc::track_object(
          [&widget, open = std::move(open), pressed](const Glib::RefPtr<const Gdk::Event>& event) {
            if (isSecondaryButton(*event, Gdk::Event::Type::BUTTON_PRESS)) {
              *pressed = true;
              return true;
            }
            if (!isSecondaryButton(*event, Gdk::Event::Type::BUTTON_RELEASE) || !std::exchange(*pressed, false))
              return false;
            const auto [x, y] = pointIn(widget, *event);
            Glib::signal_idle().connect_once([open, x, y] { open(x, y); });
            return true;
          },
          widget),
      false);
  widget.add_controller(buttons);
}

void onMenuKey(Gtk::Widget& widget, sigc::slot<void(double, double)> open) {
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      sigc::track_object(
          [&widget, open = std::move(open)](guint key, guint, Gdk::ModifierType state) {
            const bool shift = (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK;
            if (key != GDK_KEY_Menu && !(key == GDK_KEY_F10 && shift)) return false;
            open(widget.get_width() / 2.0, widget.get_height() / 2.0);
            return true;
          },
          widget),
      false);
  widget.add_controller(keys);
}

namespace {

// GTK 4.8 starts a tooltip's delay whenever the pointer enters or moves over a surface, and keeps
// the surface's widget, not the surface, for when the delay ends: ended after the popover gave
// up its surface, it asks a surface that is gone where the pointer is (gdk_surface_get_device_position
// and _gtk_widget_find_at_coords criticals). The display's current tooltip is dropped as GTK
// drops it when browsing tooltips ends; its delay goes with it and the next motion makes another.
void dropPendingTooltip(Gtk::Widget& widget) {
  static const GQuark currentTooltip = g_quark_from_static_string("gdk-display-current-tooltip");
  g_object_set_qdata(G_OBJECT(widget.get_display()->gobj()), currentTooltip, nullptr);
}

}  // namespace

void releaseSurfaceOnClose(Gtk::Popover& popover) {
  popover.signal_closed().connect(sigc::track_object(
      [&popover] {
        if (!popover.get_realized()) return;
        dropPendingTooltip(popover);
        gtk_widget_unrealize(GTK_WIDGET(popover.gobj()));
      },
      popover));
}

}  // namespace quor
