#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "QuorKit/Task.hpp"

namespace quor {

// Marks the processes of one service or agent run through a variable of their environment,
// which every process they start inherits: a daemon that left the run's process group and
// session (it forked twice, it called `setsid`) still carries the mark, so it ends with the
// run. The mark is read from /proc/<pid>/environ, which the same user may read without any
// privilege; a process that starts over with an empty environment escapes it.
namespace ProcessMark {

inline constexpr std::string_view variable = "BRANTIC_RUN";

// The mark every run of this application lies below: unique to this launch.
const std::string& application();
// A new mark for one run, below `application()`.
std::string fresh();

// Sends `signal` to every live process whose mark is `mark` or lies below it (0 sends
// nothing); returns how many there were. Blocking: it reads every process's environment.
int signalMarked(std::string_view mark, int signal);

// SIGTERM to the marked processes, then polls every 50 ms until none is left or `grace` has
// passed on the monotonic clock, when what is left gets SIGKILL. Runs on a worker; an empty
// mark does nothing.
Task<void> endMarked(std::string mark, std::chrono::milliseconds grace);

}  // namespace ProcessMark
}  // namespace quor
