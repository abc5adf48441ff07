#include "QuorKit/LaunchWatcher.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/ProcessMark.hpp"

namespace quor::LaunchWatcher {
namespace {

constexpr const char* watcherName = "brantic-watch";
constexpr int watchedEnd = 3;

// Standard input and output from the null device, the pipe's end as descriptor 3, and nothing
// else the application had open.
void keepOnlyThePipe(int pipeEnd) {
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
  }
  if (pipeEnd != watchedEnd) dup2(pipeEnd, watchedEnd);
  close_range(watchedEnd + 1, ~0U, 0);
}

// The signals that end the application (a logout's, `killall`'s, a terminal's) leave the watcher
// to end what the application could not.
void ignoreEndingSignals() {
  for (int each : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) signal(each, SIG_IGN);
}

// Until every holder of the other end has gone: nothing is ever written.
void awaitTheEnd() {
  char byte = 0;
  while (readRetrying(watchedEnd, &byte, 1) > 0) {
  }
}

[[noreturn]] void watch(int pipeEnd, const std::string& launch, std::chrono::milliseconds grace) {
  prctl(PR_SET_NAME, watcherName);
  if (chdir("/") != 0) {
    // Only a folder the watcher would otherwise hold on to; nothing depends on it.
  }
  keepOnlyThePipe(pipeEnd);
  ignoreEndingSignals();
  awaitTheEnd();
  if (const int runs = ProcessMark::endLaunchNow(launch, grace); runs > 0)
    std::fprintf(stderr, "%s: Brantic has ended; stopped what %d of its runs left running.\n", watcherName, runs);
  _exit(0);
}

}  // namespace

void start(std::chrono::milliseconds grace) {
  const auto launch = ProcessMark::launchIdentity();
  int ends[2];
  if (launch.empty() || pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t between = fork();
  if (between == 0) {
    // The process in between leaves at once, so the watcher is no child of the application's.
    close(ends[1]);
    setsid();
    if (fork() == 0) watch(ends[0], launch, grace);
    _exit(0);
  }
  close(ends[0]);
  if (between < 0) {
    close(ends[1]);
    return;
  }
  while (waitpid(between, nullptr, 0) < 0 && errno == EINTR) {
  }
  // The write end stays open, unwritten, for as long as this process runs; every child the
  // application starts loses it at its exec.
}

}  // namespace quor::LaunchWatcher
