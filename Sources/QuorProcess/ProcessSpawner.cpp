#include "QuorProcess/ProcessSpawner.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "QuorKit/Async.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorProcess/LineSplitter.hpp"

namespace quor {
namespace {

// The one link between a process's reader and its waiter.
class ReaderEnd {
 public:
  void reached() {
    {
      std::lock_guard lock(mutex_);
      reached_ = true;
    }
    changed_.notify_all();
  }

  void waitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [this] { return reached_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
};

constexpr int readerNiceness = 10;

// Each read takes as much as the pipe holds.
std::size_t readSize(int fd) {
  const int size = fcntl(fd, F_GETPIPE_SZ);
  return size > 0 ? static_cast<std::size_t>(size) : 65536;
}

// Readers yield to the main thread when the machine is busy: many chatty services together
// then slow down at their pipes, not the window.
void lowerReaderPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), readerNiceness); }

void readLines(int fd, LineCap cap, const ProcessSpawner::BatchHandler& onLines) {
  lowerReaderPriority();
  LineSplitter splitter(cap);
  std::vector<char> buffer(readSize(fd));
  LineBatch lines;
  for (;;) {
    const ssize_t count = readRetrying(fd, buffer.data(), buffer.size());
    if (count <= 0) break;
    splitter.split(std::string_view(buffer.data(), static_cast<std::size_t>(count)), lines);
    if (!lines.empty()) onLines(lines);
  }
  if (auto last = splitter.finishBatch(); !last.empty()) onLines(last);
}

}  // namespace

SpawnedProcess ProcessSpawner::spawn(const std::string& command, const std::filesystem::path& directory,
                                     const Environment& environment) {
  const auto [readEnd, writeEnd] = makePipe();
  auto mark = ProcessMark::fresh();
  SpawnRequest request;
  request.arguments = LoginShell::commandArguments(command);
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
  auto readerEnd = std::make_shared<ReaderEnd>();
  std::thread([fd = process.fd, cap, onLines = std::move(onLines), readerEnd] {
    readLines(fd, cap, onLines);
    close(fd);
    readerEnd->reached();
  }).detach();
  std::thread([pid = process.pid, onExit = std::move(onExit), readerEnd] {
    const std::optional<int> code = waitForExitCode(pid);
    // A server the shell started in the background, or a child that outlived it, goes too.
    signalGroup(pid, SIGTERM);
    readerEnd->waitFor(readerGrace);
    onExit(code);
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
