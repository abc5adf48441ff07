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
// What names this process in each of its launch's marks, whatever the scope: "<pid>.<start
// time>.<pid namespace>". Known before the scope is set.
std::string launchIdentity();
// A new mark for one run, below `application()`.
std::string fresh();

// Sends `signal` to every live process whose mark is `mark` or lies below it (0 sends
// nothing); returns how many there were. Blocking: it reads every process's environment.
int signalMarked(std::string_view mark, int signal);

// SIGTERM to the marked processes, then polls every 50 ms until none is left or `grace` has
// passed on the monotonic clock, when what is left gets SIGKILL and is waited for, up to 2 s
// more. Blocking; an empty mark does nothing.
void endMarkedNow(std::string_view mark, std::chrono::milliseconds grace);
// The same on a worker.
Task<void> endMarked(std::string mark, std::chrono::milliseconds grace);

// Ends, as `endMarked` does, what this user's runs of launches of this scope that no longer
// run left behind (a launch that was killed could not end them); answers how many runs that
// was. A terminal's programs are the user's, never a launch's strays: what carries a mark an
// earlier version gave a terminal's shell ("<launch>/terminals/...") is left alone.
Task<int> endStrays(std::chrono::milliseconds grace);

// The same for what the runs of the launch `identity` names (`launchIdentity`), of any scope,
// left behind once it has ended; blocking. Answers how many runs that was.
int endLaunchNow(std::string_view identity, std::chrono::milliseconds grace);

}  // namespace ProcessMark
}  // namespace quor
