#include "QuorKit/ProcessMark.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "QuorKit/Async.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorKit/Uuid.hpp"

namespace quor::ProcessMark {
namespace {

// Which run marks a signal goes to.
using Chooser = std::function<bool(std::string_view run)>;

// The whole of a process's environment, NUL-separated; empty when it cannot be read (gone, a
// zombie, another user's).
std::string environmentOf(pid_t pid) {
  const int fd = open(("/proc/" + std::to_string(pid) + "/environ").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  close(fd);
  return bytes;
}

// The mark in an environment; none without one.
std::optional<std::string> runOf(const std::string& environment) {
  const std::string prefix = std::string(variable) + "=";
  for (std::size_t start = 0; start < environment.size();) {
    const auto end = std::min(environment.find('\0', start), environment.size());
    const std::string_view item(environment.data() + start, end - start);
    if (item.starts_with(prefix)) return std::string(item.substr(prefix.size()));
    start = end + 1;
  }
  return std::nullopt;
}

bool liesBelow(std::string_view run, std::string_view mark) {
  return run == mark || (run.starts_with(mark) && run.size() > mark.size() && run[mark.size()] == '/');
}

// The signal goes through a descriptor of the process taken before its environment was read,
// so a number reused meanwhile by another process is never signalled. (glibc 2.36 declares
// its wrappers without C linkage for C++: the system calls are made directly.) With `kept`,
// the descriptor of a process signalled is kept there instead of closed.
bool signalIfChosen(pid_t pid, const Chooser& chosen, int signal, std::vector<int>* kept) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0 && errno == ESRCH) return false;
  const auto run = runOf(environmentOf(pid));
  const bool marked = run && chosen(*run);
  if (marked && signal != 0) {
    if (handle >= 0) syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0);
    else kill(pid, signal);  // a system without process descriptors
  }
  if (handle >= 0 && marked && signal != 0 && kept != nullptr) kept->push_back(handle);
  else if (handle >= 0) close(handle);
  return marked;
}

// Every process but this one, by number; only this user's when `ownOnly`.
std::vector<pid_t> processes(bool ownOnly) {
  std::vector<pid_t> found;
  const pid_t self = getpid();
  const uid_t user = getuid();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const auto name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat status {};
    if (ownOnly && (stat(entry.path().c_str(), &status) != 0 || status.st_uid != user)) continue;
    const pid_t pid = std::stoi(name);
    if (pid != self) found.push_back(pid);
  }
  return found;
}

int signalChosen(const Chooser& chosen, int signal, bool ownOnly, std::vector<int>* kept = nullptr) {
  int count = 0;
  for (pid_t pid : processes(ownOnly))
    if (signalIfChosen(pid, chosen, signal, kept)) ++count;
  return count;
}

// Until every process of `handles` has ended (its descriptor turns readable) or `wait` has
// passed; closes them.
void awaitEnded(std::vector<int> handles, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::vector<pollfd> waiting;
  for (int handle : handles) waiting.push_back({handle, POLLIN, 0});
  while (!waiting.empty()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (poll(waiting.data(), waiting.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    std::erase_if(waiting, [](const pollfd& each) { return each.revents != 0; });
  }
  for (int handle : handles) close(handle);
}

// Polls every 50 ms until none is left (true) or `deadline` has passed (false).
bool awaitGone(const Chooser& chosen, std::chrono::steady_clock::time_point deadline, bool ownOnly) {
  while (signalChosen(chosen, 0, ownOnly) > 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// SIGTERM, the grace, then SIGKILL. A killed process runs its exit a while after its
// environment has gone (it no longer reads as marked): the end waits for the exits too, a
// while, so whoever awaits it may say the processes are gone.
void endChosen(const Chooser& chosen, std::chrono::milliseconds grace, bool ownOnly) {
  constexpr std::chrono::seconds killWait{2};
  if (signalChosen(chosen, SIGTERM, ownOnly) == 0) return;
  if (awaitGone(chosen, std::chrono::steady_clock::now() + grace, ownOnly)) return;
  std::vector<int> killed;
  signalChosen(chosen, SIGKILL, ownOnly, &killed);
  awaitEnded(std::move(killed), killWait);
}

// A mark an earlier version gave a terminal's shell, below "<launch>/terminals": what a
// terminal started (a tmux server, a nohup'd program) may still carry it.
bool isTerminals(std::string_view run) {
  const auto pieces = nonEmptyPieces(run, '/');
  return pieces.size() > 1 && pieces[1] == "terminals";
}

// Ends what carries the mark of a chosen run, leaving what a terminal started; answers how many
// runs that was.
int endRunsNow(const Chooser& chosen, std::chrono::milliseconds grace) {
  const Chooser ending = [&chosen](std::string_view run) { return !isTerminals(run) && chosen(run); };
  std::set<std::string> runs;
  for (pid_t pid : processes(true))
    if (auto run = runOf(environmentOf(pid)); run && ending(*run)) runs.insert(*run);
  if (!runs.empty()) endChosen(ending, grace, true);
  return static_cast<int>(runs.size());
}

// The part of a run's mark that names its launch: up to the first '/'.
std::string_view launchOf(std::string_view run) { return run.substr(0, run.find('/')); }

// The pid namespace's number: a launch's process number means something only inside it. Never
// destroyed, as the scope below: the search for strays reads both on a worker that may still
// run when the process exits.
const std::string& pidNamespace() {
  static const auto& number = *new std::string([] {
    std::error_code error;
    const auto link = std::filesystem::read_symlink("/proc/self/ns/pid", error).string();  // "pid:[4026531836]"
    const auto open = link.find('[');
    const auto close = link.find(']');
    if (error || open == std::string::npos || close == std::string::npos || close < open) return std::string();
    return link.substr(open + 1, close - open - 1);
  }());
  return number;
}

std::string& scope() {
  static auto& name = *new std::string("0");
  return name;
}

// FNV-1a: short, and the same in every build.
std::string hashed(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

std::string identityOf(pid_t pid, unsigned long long startTime) {
  return std::to_string(pid) + "." + std::to_string(startTime) + "." + pidNamespace();
}

std::string launchName(pid_t pid, unsigned long long startTime) { return scope() + "." + identityOf(pid, startTime); }

// A launch's name (what a run's mark holds before its first '/') names a launch of this scope
// and namespace that no longer runs: its process is gone, or its number now names another one.
// A name of another form, scope or namespace says nothing.
bool namesAGoneLaunch(std::string_view launch) {
  const auto pieces = nonEmptyPieces(launch, '.');
  if (pieces.size() != 4 || pieces[0] != scope() || pieces[3] != pidNamespace() || pieces[1].size() > 9 ||
      pieces[1].find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  const auto pid = static_cast<pid_t>(std::stol(std::string(pieces[1])));
  const auto status = processStatus(pid);
  const bool running = status && status->state != 'Z' && status->state != 'X' &&
                       launch == launchName(pid, status->startTime);
  return !running;
}

}  // namespace

void setScope(std::string_view name) { scope() = hashed(name); }

std::string launchIdentity() {
  const auto started = processStatus(getpid());
  return started ? identityOf(getpid(), started->startTime) : std::string();
}

std::string application() {
  static const auto identity = launchIdentity();
  // Without /proc no other launch could be told apart either: a mark that names no launch.
  static const std::string unnamed = Uuid::random();
  return identity.empty() ? unnamed : scope() + "." + identity;
}

std::string fresh() {
  static std::atomic<unsigned long> next{1};
  return application() + "/" + std::to_string(next++);
}

int signalMarked(std::string_view mark, int signal) {
  if (mark.empty()) return 0;
  return signalChosen([mark](std::string_view run) { return liesBelow(run, mark); }, signal, false);
}

void endMarkedNow(std::string_view mark, std::chrono::milliseconds grace) {
  if (mark.empty()) return;
  endChosen([mark](std::string_view run) { return liesBelow(run, mark); }, grace, false);
}

Task<void> endMarked(std::string mark, std::chrono::milliseconds grace) {
  if (mark.empty()) co_return;
  auto ending = onWorker([mark = std::move(mark), grace] { endMarkedNow(mark, grace); });
  co_await ending;
}

Task<int> endStrays(std::chrono::milliseconds grace) {
  auto ending = onWorker([grace] {
    return endRunsNow([](std::string_view run) { return namesAGoneLaunch(launchOf(run)); }, grace);
  });
  const int ended = co_await ending;
  co_return ended;
}

int endLaunchNow(std::string_view identity, std::chrono::milliseconds grace) {
  if (identity.empty()) return 0;
  return endRunsNow(
      [identity](std::string_view run) {
        const auto launch = launchOf(run);
        const auto dot = launch.find('.');
        return dot != std::string_view::npos && launch.substr(dot + 1) == identity;
      },
      grace);
}

}  // namespace quor::ProcessMark
