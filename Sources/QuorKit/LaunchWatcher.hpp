#pragma once
#include <chrono>

namespace quor {

// What ends the services and agents of a launch however it ends: a quit stops them itself, but
// a crash, SIGKILL, the out-of-memory killer or a Wayland compositor's end (where GDK calls
// `_exit` with no hook left in the process) leave no code of the application to run. A small
// process forked from it before anything else runs outlives it, learns of its end when the
// pipe only the application holds open closes, and then ends what the launch's runs left
// running by their process marks (`ProcessMark::endLaunchNow`: SIGTERM, SIGKILL after the
// grace). It is not the application's child (the groups it ends on a quit and the waits of its
// children never meet it), leads a session of its own, shrugs off the signals that end the
// application, holds no descriptor of the application's but that pipe's end and standard error
// (so never a terminal's pseudo-terminal, whose close hangs up that terminal's shell), and goes
// by a name of its own, "brantic-watch", which `killall brantic` passes by. After a quit that
// stopped everything it finds nothing to end.
namespace LaunchWatcher {

// Starts the watcher. Call it first in `main`, while the process has a single thread; where it
// cannot start, the application runs without it.
void start(std::chrono::milliseconds grace);

}  // namespace LaunchWatcher
}  // namespace quor
