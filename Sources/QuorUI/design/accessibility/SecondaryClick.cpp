#include "QuorUI/design/accessibility/SecondaryClick.hpp"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

namespace quor {

void onSecondaryClick(Gtk::Widget& widget, sigc::slot<void(double, double)> open) {
  auto gesture = Gtk::GestureClick::create();
  gesture->set_button(GDK_BUTTON_SECONDARY);
  gesture->signal_pressed().connect(
      [claim = gesture.get()](int, double, double) { claim->set_state(Gtk::EventSequenceState::CLAIMED); });
  gesture->signal_released().connect([open = std::move(open)](int, double x, double y) {
    Glib::signal_idle().connect_once([open, x, y] { open(x, y); });
  });
  widget.add_controller(gesture);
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
