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

// Names what this launch belongs to (the application's support folder): only launches of the
// same scope end each other's strays. Set before the first run is started.
void setScope(std::string_view scope);

// The mark every run of this launch lies below: "<scope>.<pid>.<start time>.<pid namespace>",
// which names this process for as long as it runs, so another launch can tell it has gone.
std::string application();
// A new mark for one run, below `application()`, or below `parent`.
std::string fresh();
std::string fresh(std::string_view parent);
// The mark every terminal's shell of this launch lies below, so whatever a terminal started,
// however it left the terminal (`nohup`, a daemon), is found when the launch ends.
std::string terminals();

// Sends `signal` to every live process whose mark is `mark` or lies below it (0 sends
// nothing); returns how many there were. Blocking: it reads every process's environment.
int signalMarked(std::string_view mark, int signal);

// How an end asks first: SIGTERM, or SIGHUP and then SIGTERM, as a terminal that closes does.
enum class Ask { terminate, hangUpThenTerminate };

// SIGTERM to the marked processes (after SIGHUP, when asked), then polls every 50 ms until
// none is left or `grace` has passed on the monotonic clock, when what is left gets SIGKILL and
// is waited for, up to 2 s more. Blocking; an empty mark does nothing.
void endMarkedNow(std::string_view mark, std::chrono::milliseconds grace, Ask ask = Ask::terminate);
// The same on a worker.
Task<void> endMarked(std::string mark, std::chrono::milliseconds grace, Ask ask = Ask::terminate);

// Ends, as `endMarked` does, what this user's runs of launches of this scope that no longer
// run left behind (a launch that was killed could not end them); answers how many runs of
// services and agents that was (what a terminal left is ended, not counted).
Task<int> endStrays(std::chrono::milliseconds grace);

}  // namespace ProcessMark
}  // namespace quor
