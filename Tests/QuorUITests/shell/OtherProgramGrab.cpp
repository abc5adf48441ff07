/*
 * Takes the quick panel's combination on an X connection of its own, whose closing gives the key
 * back.
 */
#include "OtherProgramGrab.hpp"

#include <X11/Xlib.h>

#include "QuorUI/shell/HotKey.hpp"

namespace quor::test {

OtherProgramGrab::OtherProgramGrab() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  const KeyCode l = XKeysymToKeycode(display, HotKey::quickPanelKeysym());
  XGrabKey(display, l, HotKey::quickPanelModifiers(), DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
  // Xlib only queues the grab; this waits until the server has processed it.
  XSync(display, False);
  display_ = display;
}

OtherProgramGrab::~OtherProgramGrab() { release(); }

void OtherProgramGrab::release() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
  display_ = nullptr;
}

}  // namespace quor::test
