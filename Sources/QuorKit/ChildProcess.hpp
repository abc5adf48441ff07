#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorKit/Async.hpp"

namespace quor {

// What a child's environment starts from.
enum class EnvironmentBase {
  shell,        // the user's login shell environment once resolved (ShellEnvironment::base)
  application,  // the application's own, as it is
};

// How to start one child. Every child leads a process group of its own (a new session, or at
// least a new group), starts with an empty signal mask and default dispositions, and inherits
// no descriptor but the three standard ones.
struct SpawnRequest {
  std::vector<std::string> arguments;  // [0] is the executable's path; no search on PATH
  std::filesystem::path directory;     // empty: the application's own folder
  EnvironmentBase base = EnvironmentBase::shell;
  // Set over the base environment, in order; a later pair replaces an earlier one.
  std::vector<std::pair<std::string, std::string>> environment;
  int standardInput = -1;  // -1: the null device
  int standardOutput = -1;
  int standardError = -1;
  bool newSession = true;  // false: a new process group in the caller's session
};

// Starts the child; throws std::system_error with the real errno when it cannot.
pid_t spawnChild(const SpawnRequest& request);

// A pipe whose two ends close on exec; throws std::system_error with the real errno.
std::pair<int, int> makePipe();

// read(2) that retries when interrupted; 0 at end of file, -1 on a real error.
ssize_t readRetrying(int fd, char* buffer, std::size_t size);

// Sends `signal` to the group `pid` leads; false when the group is gone.
bool signalGroup(pid_t pid, int signal);

// A process as /proc shows it: its state letter ('R', 'S', 'Z' ...), its process group and
// when it started, in clock ticks since the boot (with its number, it names one process).
struct ProcessStatus {
  char state = 0;
  pid_t group = 0;
  unsigned long long startTime = 0;
};
// None when there is no such process.
std::optional<ProcessStatus> processStatus(pid_t pid);

// Whether any process of the group still runs. Zombies do not count: where no init reaps
// orphans (containers), a finished grandchild stays a zombie in its group for ever.
bool groupIsAlive(pid_t group);

// The outcome of a captured run.
struct CapturedRun {
  std::string standardOutput;
  std::string standardError;
  std::optional<ChildExit> exit;  // none when the wait failed
  bool timedOut = false;
  bool cancelled = false;
  pid_t group = 0;  // the process group the child led, for ending what it left behind
  // A stream went over the run's cap: what came after it was read and dropped.
  bool cut = false;

  // The exit code in the shell's convention.
  std::optional<int> exitCode() const { return exit ? std::optional<int>(exit->code) : std::nullopt; }
};

// Runs a child to its end, capturing standard output (and standard error when asked; else it
// goes to the null device). At the deadline, or when `stop` is requested, the child's group gets
// SIGTERM, then SIGKILL `killGrace` later, and reading ends then too, whatever a grandchild
// still holds open. Each stream keeps at most `cap` bytes; the child still runs to its end.
// Blocking: call it on a worker. Throws when the child cannot start.
CapturedRun runCapturing(SpawnRequest request, std::optional<std::chrono::milliseconds> deadline,
                         bool captureStandardError = false, std::stop_token stop = {},
                         std::chrono::milliseconds killGrace = std::chrono::milliseconds(2000),
                         std::size_t cap = std::numeric_limits<std::size_t>::max());

// The same run for a child whose output is followed as it comes: standard output and standard
// error share one pipe, and each chunk read goes to `onOutput` on the calling thread. A stop
// ends it as above; there is no deadline. Returns how the child ended.
std::optional<ChildExit> runStreaming(SpawnRequest request, const std::function<void(std::string_view)>& onOutput,
                                      std::stop_token stop = {},
                                      std::chrono::milliseconds killGrace = std::chrono::milliseconds(2000));

}  // namespace quor
