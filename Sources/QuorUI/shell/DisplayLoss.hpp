#pragma once
#include <chrono>

namespace quor {

// The last resort when the X display goes away (the X server ends at a logout or a crash of
// the desktop). GDK then ends the process from inside Xlib's handler for a broken connection,
// with no way back to the main loop, so the quit guard never runs: the handler put in its
// place first ends, there and then, whatever the application started (its services, agents
// and outside tools, `ChildGroups::endNow`: SIGTERM, SIGKILL after `grace`), and then hands over
// to GDK's, which says what happened and ends the process. Xlib has one such handler for every
// connection, the hot key's too. Wayland's GDK backend offers no such hook: there, as after a
// crash or a kill, the launch's watcher (`LaunchWatcher`) ends the services and agents.
namespace DisplayLoss {

// Once GDK has opened its display (the application's startup); again changes nothing.
void watch(std::chrono::milliseconds grace);

}  // namespace DisplayLoss
}  // namespace quor
