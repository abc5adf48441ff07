#include "QuorKit/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace quor {
namespace {

using Clock = std::chrono::steady_clock;

// Asks again, less and less often, until `deadline`: a holder that never lets go costs no more
// than the patience, and a lock the file system does not give is known at once.
StoreLock::State lockBy(int fd, Clock::time_point deadline) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return StoreLock::State::held;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return StoreLock::State::unavailable;
    const auto now = Clock::now();
    if (now >= deadline) return StoreLock::State::busy;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

// Links followed, as a write follows them.
bool isRegularFile(const std::filesystem::path& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool sameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

int openFolderOf(const std::filesystem::path& path) {
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

StoreLock::StoreLock(std::filesystem::path path, std::chrono::milliseconds patience)
    : path_(std::move(path)), deadline_(Clock::now() + patience), patience_(patience) {
  while (!lockWhatStandsThere()) {
  }
}

StoreLock::~StoreLock() {
  if (folder_ >= 0) ::close(folder_);
  if (file_ >= 0) ::close(file_);
}

bool StoreLock::lockWhatStandsThere() {
  const auto again = [this] {
    if (Clock::now() < deadline_) return false;
    state_ = State::busy;
    return true;
  };
  struct stat standing {};
  const bool isFile = isRegularFile(path_, standing);
  // Opened without waiting for a writer, in case a named pipe took the file's place meanwhile.
  const int fd = isFile ? ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY) : openFolderOf(path_);
  if (fd < 0) {
    if (isFile && errno == ENOENT) return again();
    state_ = State::unavailable;
    return true;
  }
  struct stat opened {};
  if (isFile && (::fstat(fd, &opened) != 0 || !sameFile(opened, standing))) {
    ::close(fd);
    return again();
  }
  state_ = lockBy(fd, deadline_);
  if (state_ != State::held) {
    ::close(fd);
    return true;
  }
  // The writer that held it before may have put another file in its place, or made the first.
  struct stat now {};
  if (isFile ? isRegularFile(path_, now) && sameFile(now, standing) : !isRegularFile(path_, now)) {
    file_ = fd;
    onFolder_ = !isFile;
    return true;
  }
  ::close(fd);
  return again();
}

void StoreLock::holdFolderToo() {
  if (state_ != State::held || onFolder_ || folder_ >= 0) return;
  const int fd = openFolderOf(path_);
  if (fd < 0) return;
  if (lockBy(fd, Clock::now() + patience_) == State::held) folder_ = fd;
  else ::close(fd);
}

}  // namespace quor
