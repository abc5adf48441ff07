#pragma once
#include <gtkmm/window.h>

namespace quor {

// Moves a window by hand, following the pointer, where nothing else can: on an X display whose
// window manager does not move windows for their programs (no window manager at all). GDK's own
// stand-in there grabs the pointer from under the press, and GTK 4.8 then lets go of the pressed
// widgets twice (its "broken accounting of active state" warnings). Entirely passive: the window's
// drag starts and follows it while the button is down.
class HandMove {
 public:
  // Whether `window` has to be moved by hand.
  static bool needed(Gtk::Window& window);

  // Notes where the window is and where the pointer was pressed: `travelled` before the move
  // started.
  void start(Gtk::Window& window, double travelledX, double travelledY);
  // Moves the window as far as the pointer has gone since the start.
  void follow();

 private:
  Gtk::Window* window_ = nullptr;
  int windowX_ = 0, windowY_ = 0, pointerX_ = 0, pointerY_ = 0;
};

}  // namespace quor
