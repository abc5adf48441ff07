/*
 * Starts child processes with posix_spawn, reads their output through pipes and ends them when a
 * deadline passes or a stop is requested. Both run functions go through one path: pipes are made,
 * the child is spawned on the write ends, a poll loop hands chunks to sinks, and the child is then
 * reaped. The child leads its own process group, so its pid doubles as the group number that
 * signals are sent to. That pid stays unreaped while signals may still be sent, so the number
 * cannot pass to another process meanwhile.
 */
#include "QuorKit/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <system_error>

#include "QuorKit/Async.hpp"
#include "QuorKit/ShellEnvironment.hpp"

namespace quor {
namespace {

// Takes the code as an argument because posix_spawn returns its error instead of setting errno,
// and because cleanup calls may overwrite errno before the exception is built.
std::system_error errnoError(int code, const char* what) {
  return std::system_error(code, std::generic_category(), what);
}

// Ties the spawn actions to a scope, so they are freed even when starting the child throws.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() { return &actions_; }

  // A negative `fd` opens the null device on `target`. Otherwise dup2 makes a copy without the
  // close-on-exec flag, so the stream survives exec although the pipe end it came from does not.
  void stream(int fd, int target, int openFlags) {
    if (fd < 0) posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", openFlags, 0);
    else posix_spawn_file_actions_adddup2(&actions_, fd, target);
  }

 private:
  posix_spawn_file_actions_t actions_;
};

class Attributes {
 public:
  explicit Attributes(bool newSession) {
    posix_spawnattr_init(&attributes_);
    sigset_t empty;
    sigemptyset(&empty);
    posix_spawnattr_setsigmask(&attributes_, &empty);
    // A GUI process often ignores SIGPIPE; children must not inherit that, nor a blocked mask.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD, SIGHUP, SIGQUIT}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (newSession) flags |= POSIX_SPAWN_SETSID;
    else {
      // Group 0 means a new group numbered after the child's own pid, which is what signalGroup
      // relies on. A new session gives the same numbering by itself.
      flags |= POSIX_SPAWN_SETPGROUP;
      posix_spawnattr_setpgroup(&attributes_, 0);
    }
    posix_spawnattr_setflags(&attributes_, flags);
  }
  ~Attributes() { posix_spawnattr_destroy(&attributes_); }
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// Builds NAME=value entries in which the last value set for a name wins but the name keeps its
// first position. With a base of PATH=/a, HOME=/h and an extra PATH=/b, the result is PATH=/b,
// HOME=/h.
std::vector<std::string> mergedEnvironment(EnvironmentBase base,
                                           const std::vector<std::pair<std::string, std::string>>& extra) {
  std::map<std::string, std::string> byName;
  std::vector<std::string> order;
  const auto entries =
      base == EnvironmentBase::shell ? ShellEnvironment::base() : ShellEnvironment::applicationEntries();
  for (const auto& text : entries) {
    // Splits at the first equals sign, so A=b=c has the value b=c; an entry without one is
    // dropped.
    auto equals = text.find('=');
    if (equals == std::string::npos) continue;
    auto name = text.substr(0, equals);
    if (!byName.contains(name)) order.push_back(name);
    byName[name] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : extra) {
    if (!byName.contains(name)) order.push_back(name);
    byName[name] = value;
  }
  std::vector<std::string> result;
  result.reserve(order.size());
  for (const auto& name : order) result.push_back(name + "=" + byName[name]);
  return result;
}

// The pointers lead into `texts`, which must outlive the spawn call and stay unchanged until then.
// The closing null is how exec finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

pid_t spawnChild(const SpawnRequest& request) {
  if (request.arguments.empty()) throw errnoError(EINVAL, "spawn");
  FileActions actions;
  actions.stream(request.standardInput, 0, O_RDONLY);
  actions.stream(request.standardOutput, 1, O_WRONLY);
  actions.stream(request.standardError, 2, O_WRONLY);
  // Actions run in the order they were added: closing from 3 upwards must follow the dup2 steps,
  // whose source descriptors may lie in that range.
  posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
  if (!request.directory.empty())
    posix_spawn_file_actions_addchdir_np(actions.get(), request.directory.c_str());
  Attributes attributes(request.newSession);

  std::vector<std::string> arguments = request.arguments;
  std::vector<std::string> environment = mergedEnvironment(request.base, request.environment);
  auto argv = pointers(arguments);
  auto envp = pointers(environment);
  pid_t pid = 0;
  int error = posix_spawn(&pid, argv[0], actions.get(), attributes.get(), argv.data(), envp.data());
  if (error != 0) throw errnoError(error, "spawn");
  return pid;
}

namespace {

// On failure both ends keep the caller's values and errno still holds the reason.
bool tryPipe(int& readEnd, int& writeEnd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd = fds[0];
  writeEnd = fds[1];
  return true;
}

}  // namespace

std::pair<int, int> makePipe() {
  int readEnd = -1, writeEnd = -1;
  if (!tryPipe(readEnd, writeEnd)) throw errnoError(errno, "pipe");
  return {readEnd, writeEnd};
}

ssize_t readRetrying(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t count = read(fd, buffer, size);
    if (count >= 0 || errno != EINTR) return count;
  }
}

// Group 0 would mean the caller's own group to killpg, so a pid that is not positive is refused
// before it gets there.
bool signalGroup(pid_t pid, int signal) { return pid > 0 && killpg(pid, signal) == 0; }

std::optional<ProcessStatus> processStatus(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  // The command name in parentheses may hold spaces and parentheses itself.
  const auto close = text.rfind(')');
  char state = 0;
  long parent = 0, group = 0;
  unsigned long long started = 0;
  // State, parent, group, then sixteen fields up to the start time.
  const char* format = " %c %ld %ld %*d %*d %*d %*u %*lu %*lu %*lu %*lu %*lu %*lu %*ld %*ld %*ld %*ld %*ld %*ld %llu";
  // An absent process leaves `text` empty, so no parenthesis is found. Starred fields are skipped
  // without being counted, hence 4 for the four stored values.
  if (close == std::string::npos ||
      std::sscanf(text.c_str() + close + 1, format, &state, &parent, &group, &started) != 4)
    return std::nullopt;
  return ProcessStatus{state, static_cast<pid_t>(group), started};
}

bool groupIsAlive(pid_t group) {
  // Signal 0 delivers nothing and just asks whether the group exists. It spares the walk through
  // /proc when the group is gone, but zombies still answer to it, so the states must be read as
  // well.
  if (!signalGroup(group, 0)) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const auto name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process may end between the listing and this read; it then yields no status and is passed
    // over.
    const auto status = processStatus(std::stoi(name));
    if (status && status->group == group && status->state != 'Z' && status->state != 'X') return true;
  }
  return false;
}

namespace {

using OutputSink = std::function<void(std::string_view)>;

// Reads the open pipes until both end or the run is given up; owns the escalation.
class CaptureLoop {
 public:
  using Clock = std::chrono::steady_clock;

  CaptureLoop(pid_t pid, std::optional<Clock::time_point> deadline, std::chrono::milliseconds killGrace,
              std::stop_token stop)
      : pid_(pid), deadline_(deadline), killGrace_(killGrace), stop_(std::move(stop)) {}

  // Each chunk read from `outFd` or `errFd` (-1: none) goes to the matching sink.
  void run(int outFd, int errFd, const OutputSink& onOutput, const OutputSink& onError) {
    // poll ignores entries with a negative descriptor, so an absent or finished stream needs no
    // special case.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    const OutputSink* sinks[2] = {&onOutput, &onError};
    int open = (outFd >= 0) + (errFd >= 0);
    char buffer[16384];
    while (open > 0 && !givenUp_) {
      escalate();
      if (givenUp_) break;
      // The 50 ms limit lets a silent child's deadline or stop request be noticed without any
      // output arriving.
      int ready = poll(fds, 2, 50);
      if (ready < 0 && errno != EINTR) break;
      for (int i = 0; i < 2 && ready > 0; ++i) {
        // Any event leads to a read, not just POLLIN: a hang-up without data is how the end of a
        // pipe may show, and the read then returns 0.
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        ssize_t count = readRetrying(fds[i].fd, buffer, sizeof buffer);
        if (count > 0) {
          (*sinks[i])(std::string_view(buffer, static_cast<std::size_t>(count)));
        } else {
          // Takes the stream out of the polling; the descriptor itself is closed by runLoop.
          fds[i].fd = -1;
          --open;
        }
      }
    }
    // The pipes are done (or given up): the child is waited for, escalating the same way.
    // A process descriptor wakes the wait the moment the child ends.
    const int exitFd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    while (!exited() && !givenUp_) {
      escalate();
      if (givenUp_) break;
      if (exitFd >= 0) {
        pollfd wait{exitFd, POLLIN, 0};
        poll(&wait, 1, 50);
      } else {
        // Without a process descriptor, the child's end is looked for every 2 ms or so instead.
        usleep(2000);
      }
    }
    if (exitFd >= 0) close(exitFd);
  }

 private:
  // A failed wait also counts as exited, with `exit_` left empty: waiting again would not bring a
  // status, so the loop and end() must both stop trying.
  bool exited() {
    int status = 0;
    pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == 0) return false;
    reaped_ = true;
    if (result == pid_) exit_ = childExit(status);
    return true;
  }

  // Two steps, driven by repeated calls from run(). With a deadline at 10 s and a grace of 2 s,
  // SIGTERM goes out at about 10 s and SIGKILL at about 12 s; in between, output is still read, so
  // a child that shuts down in order can finish writing.
  void escalate() {
    const auto now = Clock::now();
    if (!terminatedAt_) {
      const bool late = deadline_ && now >= *deadline_;
      const bool stopped = stop_.stop_requested();
      if (!late && !stopped) return;
      // When both causes are present at once, the deadline wins, so a run is never marked as timed
      // out and cancelled together.
      timedOut_ = late;
      cancelled_ = stopped && !late;
      signalGroup(pid_, SIGTERM);
      terminatedAt_ = now;
    } else if (!killed_ && now >= *terminatedAt_ + killGrace_) {
      signalGroup(pid_, SIGKILL);
      killed_ = true;
      // Whatever still holds the pipes (a grandchild out of the group) no longer matters.
      givenUp_ = true;
    }
  }

 public:
  // How the child ended; blocks until it is reaped (after a given-up run it has had SIGKILL).
  std::optional<ChildExit> end() {
    // Still unreaped here means run() gave up after SIGKILL, before it could collect the child.
    if (!reaped_) {
      exit_ = waitForExit(pid_);
      reaped_ = true;
    }
    return exit_;
  }

  bool timedOut() const { return timedOut_; }
  bool cancelled() const { return cancelled_; }

 private:
  pid_t pid_;
  std::optional<Clock::time_point> deadline_;
  std::chrono::milliseconds killGrace_;
  std::stop_token stop_;
  std::optional<Clock::time_point> terminatedAt_;
  bool killed_ = false;
  bool givenUp_ = false;
  bool reaped_ = false;
  bool timedOut_ = false;
  bool cancelled_ = false;
  std::optional<ChildExit> exit_;
};

// Where a child's standard error goes while its output is read.
enum class ErrorStream { discarded, ownPipe, withOutput };

struct LoopOutcome {
  pid_t pid = 0;
  std::optional<ChildExit> exit;
  bool timedOut = false;
  bool cancelled = false;
};

// Spawns the child on pipes of its own, runs the loop, and closes every descriptor whatever
// happens.
LoopOutcome runLoop(SpawnRequest request, std::optional<CaptureLoop::Clock::time_point> deadline,
                    std::chrono::milliseconds killGrace, std::stop_token stop, ErrorStream errors,
                    const OutputSink& onOutput, const OutputSink& onError) {
  const auto [outRead, outWrite] = makePipe();
  int errRead = -1, errWrite = -1;
  if (errors == ErrorStream::ownPipe && !tryPipe(errRead, errWrite)) {
    // Out of descriptors must not cost the pipe already made; it is given back before the error
    // is built, since describing an error may itself need a descriptor (the sanitizer's checks do).
    const int code = errno;
    close(outRead);
    close(outWrite);
    throw errnoError(code, "pipe");
  }
  pid_t pid = 0;
  try {
    request.standardOutput = outWrite;
    // For discarded errors `errWrite` is still -1, which spawnChild turns into the null device.
    request.standardError = errors == ErrorStream::withOutput ? outWrite : errWrite;
    pid = spawnChild(request);
  } catch (...) {
    for (int fd : {outRead, outWrite, errRead, errWrite})
      if (fd >= 0) close(fd);
    throw;
  }
  // The parent must drop its write ends: while it held one, the read end would never report end of
  // file, even after the child had gone.
  close(outWrite);
  if (errWrite >= 0) close(errWrite);

  CaptureLoop loop(pid, deadline, killGrace, std::move(stop));
  loop.run(outRead, errRead, onOutput, onError);
  close(outRead);
  if (errRead >= 0) close(errRead);
  return {pid, loop.end(), loop.timedOut(), loop.cancelled()};
}

}  // namespace

CapturedRun runCapturing(SpawnRequest request, std::optional<std::chrono::milliseconds> deadline,
                         bool captureStandardError, std::stop_token stop,
                         std::chrono::milliseconds killGrace, std::size_t cap) {
  std::optional<CaptureLoop::Clock::time_point> due;
  // The clock starts before the spawn, so the time taken to start the child counts against the
  // deadline.
  if (deadline) due = CaptureLoop::Clock::now() + *deadline;
  CapturedRun run;
  // Keeps what fits under the cap; the rest is drained so the child is never held up.
  auto keeper = [&run, cap](std::string& kept) {
    return [&run, &kept, cap](std::string_view bytes) {
      // Taking the smaller value first keeps the subtraction from wrapping below zero. With a cap
      // of 10 and 8 bytes kept, a chunk of 5 adds 2 and sets `cut`; later chunks find no room and
      // add nothing.
      const std::size_t room = cap - std::min(cap, kept.size());
      if (bytes.size() > room) run.cut = true;
      kept.append(bytes.substr(0, room));
    };
  };
  const auto outcome = runLoop(std::move(request), due, killGrace, std::move(stop),
                               captureStandardError ? ErrorStream::ownPipe : ErrorStream::discarded,
                               keeper(run.standardOutput), keeper(run.standardError));
  run.exit = outcome.exit;
  run.timedOut = outcome.timedOut;
  run.cancelled = outcome.cancelled;
  run.group = outcome.pid;
  return run;
}

std::optional<ChildExit> runStreaming(SpawnRequest request, const std::function<void(std::string_view)>& onOutput,
                                      std::stop_token stop, std::chrono::milliseconds killGrace) {
  // The empty error sink is never called, because both streams share the output pipe and no error
  // pipe is opened.
  return runLoop(std::move(request), std::nullopt, killGrace, std::move(stop), ErrorStream::withOutput, onOutput, {})
      .exit;
}

}  // namespace quor
