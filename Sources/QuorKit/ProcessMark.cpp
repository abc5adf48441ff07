#include "QuorKit/ProcessMark.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>

#include "QuorKit/Async.hpp"
#include "QuorKit/Uuid.hpp"

namespace quor::ProcessMark {
namespace {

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

bool carries(const std::string& environment, std::string_view mark) {
  const std::string entry = std::string(variable) + "=" + std::string(mark);
  for (std::size_t start = 0; start < environment.size();) {
    const auto end = std::min(environment.find('\0', start), environment.size());
    const std::string_view item(environment.data() + start, end - start);
    if (item == entry || (item.starts_with(entry) && item[entry.size()] == '/')) return true;
    start = end + 1;
  }
  return false;
}

// The signal goes through a descriptor of the process taken before its environment was read,
// so a number reused meanwhile by another process is never signalled. (glibc 2.36 declares
// its wrappers without C linkage for C++: the system calls are made directly.)
bool signalIfMarked(pid_t pid, std::string_view mark, int signal) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0 && errno == ESRCH) return false;
  const bool marked = carries(environmentOf(pid), mark);
  if (marked && signal != 0) {
    if (handle >= 0) syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0);
    else kill(pid, signal);  // a system without process descriptors
  }
  if (handle >= 0) close(handle);
  return marked;
}

}  // namespace

const std::string& application() {
  static const std::string mark = Uuid::random();
  return mark;
}

std::string fresh() {
  static std::atomic<unsigned long> next{1};
  return application() + "/" + std::to_string(next++);
}

int signalMarked(std::string_view mark, int signal) {
  if (mark.empty()) return 0;
  const pid_t self = getpid();
  int count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const auto name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    if (pid != self && signalIfMarked(pid, mark, signal)) ++count;
  }
  return count;
}

Task<void> endMarked(std::string mark, std::chrono::milliseconds grace) {
  if (mark.empty()) co_return;
  auto ending = onWorker([mark = std::move(mark), grace] {
    if (signalMarked(mark, SIGTERM) == 0) return;
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (signalMarked(mark, 0) > 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        signalMarked(mark, SIGKILL);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  co_await ending;
}

}  // namespace quor::ProcessMark
