/*
 * Passes on a click's release only when its point lies within the widget, and no longer once the
 * widget is destroyed.
 */
#include "QuorUI/design/Click.hpp"

namespace quor::Click {

void onRelease(Gtk::Widget& widget, Gtk::GestureClick& gesture, sigc::slot<void(double x, double y)> released) {
  gesture.signal_released().connect(sigc::track_object(
      [&widget, released = std::move(released)](int, double x, double y) {
        if (widget.contains(x, y)) released(x, y);
      },
      widget));
}

}  // namespace quor::Click
