#pragma once
#include <sys/types.h>

#include <chrono>
#include <vector>

#include "QuorKit/Task.hpp"

namespace quor {

// The process groups this application still leads when it quits: every outside program it
// starts (git, a clone, a device tool) leads a group of its own, as services and agents do;
// and what a service or an agent started outside its group, found by the application's
// process mark. Ending them on quit leaves nothing behind whatever was running at that moment.
// What a terminal started is the user's, and no part of it.
namespace ChildGroups {

// Our children that lead their own process group and still run.
std::vector<pid_t> live();
// Whether anything is left to end: a live group, or a process of ours elsewhere by its mark.
bool anyLeft();

// SIGTERM to each group and every marked process, then polls; SIGKILL to what is left after
// `grace`, and waits a while for those ends too. Blocking, and with no need of the main loop: the last resort of a
// process that can no longer run it (its display gone) ends its work this way.
void endNow(std::chrono::milliseconds grace);
// The same on a worker.
Task<void> end(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

}  // namespace ChildGroups
}  // namespace quor
