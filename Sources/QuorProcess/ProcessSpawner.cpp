#include "QuorProcess/ProcessSpawner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "QuorKit/Async.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorProcess/DesktopOpeners.hpp"
#include "QuorProcess/LineSplitter.hpp"

namespace quor {
namespace {

using Clock = std::chrono::steady_clock;

// The exit of a process, handed from its waiter to its reader. The reader learns of it while it
// waits for output through a descriptor that turns readable then; where none could be made it
// looks again every so often.
class ExitHandover {
 public:
  static constexpr std::chrono::milliseconds lookAgain{50};

  ExitHandover() : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  ~ExitHandover() {
    if (wake_ >= 0) close(wake_);
  }
  ExitHandover(const ExitHandover&) = delete;
  ExitHandover& operator=(const ExitHandover&) = delete;

  void hand(std::optional<int> code) {
    {
      std::lock_guard lock(mutex_);
      code_ = code;
    }
    handed_.notify_all();
    const std::uint64_t one = 1;
    if (wake_ >= 0 && write(wake_, &one, sizeof one) < 0) {
      // Full only after 2^64 - 1 exits: the descriptor is readable whatever happened.
    }
  }

  // The exit once handed over.
  std::optional<std::optional<int>> code() {
    std::lock_guard lock(mutex_);
    return code_;
  }

  std::optional<int> waitForCode() {
    std::unique_lock lock(mutex_);
    handed_.wait(lock, [this] { return code_.has_value(); });
    return *code_;
  }

  // Readable once the exit is handed over; -1 when there is none.
  int wakeDescriptor() const { return wake_; }

 private:
  const int wake_;
  std::mutex mutex_;
  std::condition_variable handed_;
  std::optional<std::optional<int>> code_;
};

constexpr int readerNiceness = 10;

// Each read takes up to this much: a pipe that has filled is emptied in a few reads, and the
// memory a flood runs through (this buffer, the batches after it) stays small enough to stay
// in the cache, where copying it costs little and touching fresh pages would cost more.
constexpr std::size_t readSize = 64 * 1024;

// Readers yield to the main thread when the machine is busy: many chatty services together
// then slow down at their pipes, not the window.
void lowerReaderPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), readerNiceness); }

// Bytes waiting in the pipe now.
std::size_t waitingBytes(int fd) {
  int count = 0;
  return ioctl(fd, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 0;
}

// Hands on the lines of one process, then its exit. The exit comes only after every byte the
// process wrote before it ended has been handed on as lines, however slowly the reader gets its
// turn: once the stream has ended, or `readerGrace` after the exit when something outside the
// group still holds the pipe (its later lines still follow).
class PipeReader {
 public:
  PipeReader(int fd, LineCap cap, const ProcessSpawner::BatchHandler& onLines,
             const ProcessSpawner::ExitHandler& onExit, ExitHandover& exit)
      : fd_(fd),
        splitter_(cap),
        buffer_(std::make_unique_for_overwrite<char[]>(readSize)),
        onLines_(onLines),
        onExit_(onExit),
        exit_(exit) {}

  void run() {
    lowerReaderPriority();
    while (readSome()) {
    }
    if (auto last = splitter_.finishBatch(); !last.empty()) onLines_(last);
    if (!reported_) onExit_(exit_.waitForCode());
  }

 private:
  // False at the end of the stream.
  bool readSome() {
    reportWhenDue();
    if (!awaitInput()) return true;
    const ssize_t count = readRetrying(fd_, buffer_.get(), readSize);
    if (count <= 0) return false;
    owed_ -= std::min(owed_, static_cast<std::size_t>(count));
    splitter_.split(std::string_view(buffer_.get(), static_cast<std::size_t>(count)), lines_);
    if (!lines_.empty()) onLines_(lines_);
    return true;
  }

  // True when the pipe has input (or has ended); false when the wait ended for the exit.
  bool awaitInput() {
    if (reported_) return true;  // a plain blocking read from here on
    const bool exitKnown = due_.has_value();
    const bool canWake = exit_.wakeDescriptor() >= 0;
    pollfd waits[2] = {{fd_, POLLIN, 0}, {exit_.wakeDescriptor(), POLLIN, 0}};
    const int ready = poll(waits, exitKnown || !canWake ? 1 : 2, waitLimit(canWake));
    if (!exitKnown) noteExit();
    return ready < 0 ? errno != EINTR : waits[0].revents != 0;
  }

  // In milliseconds: until the exit is due once it is known, else until it is handed over.
  int waitLimit(bool canWake) const {
    using std::chrono::milliseconds;
    if (due_) return static_cast<int>(std::max<long>(0, std::chrono::ceil<milliseconds>(*due_ - Clock::now()).count()));
    return canWake ? -1 : static_cast<int>(ExitHandover::lookAgain.count());
  }

  // What the process left in the pipe when it ended is owed before its exit.
  void noteExit() {
    if (!exit_.code()) return;
    owed_ = waitingBytes(fd_);
    due_ = Clock::now() + ProcessSpawner::readerGrace;
  }

  void reportWhenDue() {
    if (reported_ || !due_ || owed_ > 0 || Clock::now() < *due_) return;
    reported_ = true;
    onExit_(*exit_.code());
  }

  const int fd_;
  LineSplitter splitter_;
  // Left as it is until a read fills it: a short read touches only the pages it needs.
  const std::unique_ptr<char[]> buffer_;
  LineBatch lines_;
  const ProcessSpawner::BatchHandler& onLines_;
  const ProcessSpawner::ExitHandler& onExit_;
  ExitHandover& exit_;
  std::optional<Clock::time_point> due_;  // when the exit is reported unless the stream ends first
  std::size_t owed_ = 0;
  bool reported_ = false;
};

}  // namespace

SpawnedProcess ProcessSpawner::spawn(const std::string& command, const std::filesystem::path& directory,
                                     const Environment& environment) {
  const auto [readEnd, writeEnd] = makePipe();
  auto mark = ProcessMark::fresh();
  SpawnRequest request;
  // What the run hands the desktop to open is opened outside it.
  request.arguments = LoginShell::commandArguments(DesktopOpeners::commandLine(command));
  request.directory = directory;
  request.environment = environment;
  request.environment.emplace_back(ProcessMark::variable, mark);
  request.standardOutput = writeEnd;
  request.standardError = writeEnd;
  pid_t pid = 0;
  try {
    pid = spawnChild(request);
  } catch (...) {
    close(readEnd);
    close(writeEnd);
    throw;
  }
  close(writeEnd);
  // Refused above the system's limit for one pipe or one user: the default size serves then.
  fcntl(readEnd, F_SETPIPE_SZ, pipeBytes);
  return {pid, readEnd, std::move(mark)};
}

void ProcessSpawner::pump(SpawnedProcess process, LinesHandler onLines, ExitHandler onExit,
                          LineCap cap) {
  pumpBatches(
      process, [onLines = std::move(onLines)](LineBatch& lines) { onLines(lines.strings()); }, std::move(onExit), cap);
}

void ProcessSpawner::pumpBatches(SpawnedProcess process, BatchHandler onLines, ExitHandler onExit, LineCap cap) {
  auto exit = std::make_shared<ExitHandover>();
  std::thread([fd = process.fd, cap, onLines = std::move(onLines), onExit = std::move(onExit), exit] {
    PipeReader(fd, cap, onLines, onExit, *exit).run();
    close(fd);
  }).detach();
  std::thread([pid = process.pid, exit] {
    const std::optional<int> code = waitForExitCode(pid);
    // A server the shell started in the background, or a child that outlived it, goes too.
    signalGroup(pid, SIGTERM);
    exit->hand(code);
  }).detach();
}

Task<void> ProcessSpawner::terminateGroup(pid_t group, std::chrono::milliseconds grace, std::string mark) {
  if (group <= 0) co_return;
  signalGroup(group, SIGTERM);
  auto marked = ProcessMark::endMarked(std::move(mark), grace);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  for (;;) {
    if (std::chrono::steady_clock::now() >= deadline) {
      signalGroup(group, SIGKILL);
      break;
    }
    if (!groupIsAlive(group)) break;
    co_await sleepFor(std::chrono::milliseconds(50));
  }
  co_await marked;
}

}  // namespace quor
