/*
 * Drags an X11 window by asking the server for the pointer's place and moving the window to match.
 * `needed` must have returned true first, since the other calls assume an X11 display and surface;
 * then `start` runs once and `follow` on each step of the drag.
 */
#include "QuorUI/design/HandMove.hpp"

#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>

#include <cmath>

namespace quor {
namespace {

::Display* xDisplayOf(Gtk::Window& window) { return gdk_x11_display_get_xdisplay(window.get_display()->gobj()); }

::Window xWindowOf(Gtk::Window& window) { return gdk_x11_surface_get_xid(window.get_surface()->gobj()); }

// Fills `x` and `y` in root coordinates, which stay steady while the window moves under the
// pointer. False when the pointer is on another X screen.
bool pointerOnScreen(Gtk::Window& window, int& x, int& y) {
  ::Window root = 0, child = 0;
  int inWindowX = 0, inWindowY = 0;
  unsigned buttons = 0;
  return XQueryPointer(xDisplayOf(window), xWindowOf(window), &root, &child, &x, &y, &inWindowX, &inWindowY,
                       &buttons) != 0;
}

}  // namespace

bool HandMove::needed(Gtk::Window& window) {
  GdkDisplay* display = window.get_display()->gobj();
  auto surface = window.get_surface();
  // The tests run left to right: the X11 calls at the end are valid only once the display is known
  // to be X11, and a window not yet realized has no surface.
  return GDK_IS_X11_DISPLAY(display) && surface && GDK_IS_X11_SURFACE(surface->gobj()) &&
         !gdk_x11_screen_supports_net_wm_hint(gdk_x11_display_get_screen(display), "_NET_WM_MOVERESIZE");
}

void HandMove::start(Gtk::Window& window, double travelledX, double travelledY) {
  window_ = &window;
  ::Display* display = xDisplayOf(window);
  ::Window child = 0;
  XTranslateCoordinates(display, xWindowOf(window), DefaultRootWindow(display), 0, 0, &windowX_, &windowY_, &child);
  pointerOnScreen(window, pointerX_, pointerY_);
  // Steps back to the press: a pointer at 510 after travelling 10 was pressed at 500. When it
  // later reaches 530, the window stands 30 from where it began.
  pointerX_ -= static_cast<int>(std::lround(travelledX));
  pointerY_ -= static_cast<int>(std::lround(travelledY));
}

void HandMove::follow() {
  int x = 0, y = 0;
  if (!window_ || !pointerOnScreen(*window_, x, y)) return;
  XMoveWindow(xDisplayOf(*window_), xWindowOf(*window_), windowX_ + x - pointerX_, windowY_ + y - pointerY_);
}

}  // namespace quor
