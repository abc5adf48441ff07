#include "QuorUI/design/accessibility/SecondaryClick.hpp"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

namespace quor {

void onSecondaryClick(Gtk::Widget& widget, sigc::slot<void(double, double)> open) {
  auto gesture = Gtk::GestureClick::create();
  gesture->set_button(GDK_BUTTON_SECONDARY);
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

void releaseSurfaceOnClose(Gtk::Popover& popover) {
  popover.signal_closed().connect(sigc::track_object(
      [&popover] {
        if (popover.get_realized()) gtk_widget_unrealize(GTK_WIDGET(popover.gobj()));
      },
      popover));
}

}  // namespace quor
