/*
 * Runs the callback from an idle handler after a secondary button's release, with the point of
 * that release.
 */
#include "QuorUI/design/SecondaryClick.hpp"

#include <glibmm/main.h>
#include <gtkmm/gestureclick.h>

namespace quor {

void onSecondaryClick(Gtk::Widget& widget, sigc::slot<void(double, double)> open) {
  auto gesture = Gtk::GestureClick::create();
  gesture->set_button(GDK_BUTTON_SECONDARY);
  gesture->signal_released().connect([open = std::move(open)](int, double x, double y) {
    // The slot is copied because this runs after the handler returns.
    Glib::signal_idle().connect_once([open, x, y] { open(x, y); });
  });
  widget.add_controller(gesture);
}

}  // namespace quor
