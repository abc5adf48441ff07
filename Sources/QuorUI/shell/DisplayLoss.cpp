#include "QuorUI/shell/DisplayLoss.hpp"

#include <X11/Xlib.h>

#include <cstdio>

#include "QuorUI/settings/DesktopAbilities.hpp"
#include "QuorUI/shell/ChildGroups.hpp"

namespace quor::DisplayLoss {
namespace {

XIOErrorHandler gdkHandler = nullptr;
std::chrono::milliseconds endingGrace{0};
bool watching = false;

// Runs inside Xlib, on the thread that found the connection broken, with the main loop stopped
// under it: everything here blocks, and nothing touches the display again.
int onConnectionLost(Display* display) {
  static bool lost = false;
  if (!lost) {
    lost = true;
    std::fprintf(stderr, "Brantic: the display %s has gone; ending the services and agents.\n",
                 display ? DisplayString(display) : "");
    ChildGroups::endNow(endingGrace);
  }
  return gdkHandler ? gdkHandler(display) : 0;
}

}  // namespace

void watch(std::chrono::milliseconds grace) {
  if (watching || !DesktopAbilities::isX11()) return;
  watching = true;
  endingGrace = grace;
  gdkHandler = XSetIOErrorHandler(&onConnectionLost);
}

}  // namespace quor::DisplayLoss
