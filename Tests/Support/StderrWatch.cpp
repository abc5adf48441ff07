#include "StderrWatch.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace quor::test {
namespace {

// A line of its own that asks the watcher to answer with what it picked; nothing else prints it.
constexpr std::string_view collectMark = "\x1equor-stderr-watch-collect\x1e";
// Enough to name every fault; a flood of one fault is cut.
constexpr std::size_t pickedBytesLimit = 64 * 1024;
// A line longer than this is copied on in pieces: no complaint is that long.
constexpr std::size_t longestLine = 1024 * 1024;
// A picked line keeps its end, where what another process wrote before it on the line ends.
constexpr std::size_t pickedLineBytes = 2048;

int realStderr_ = STDERR_FILENO;
int watchInput_ = -1;
int answers_ = -1;

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool readAll(int fd, char* into, std::size_t size) {
  while (size > 0) {
    const auto got = read(fd, into, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// The watch's own ends stay out of the processes a test starts.
int keptFromChildren(int fd) {
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

void answer(int answers, std::string& picked) {
  const std::uint64_t size = picked.size();
  writeAll(answers, std::string_view(reinterpret_cast<const char*>(&size), sizeof size));
  writeAll(answers, picked);
  picked.clear();
}

// Lines are copied on whole; the collect mark may end a line another process has not finished,
// whose rest then follows it.
[[noreturn]] void watch(int input, int answers, StderrWatch::Picker picker) {
  std::string pending, picked;
  char buffer[64 * 1024];
  for (;;) {
    const auto got = read(input, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;) {
      const std::string_view line(pending.data() + start, end - start);
      if (line.ends_with(collectMark)) {
        answer(answers, picked);
        pending.erase(end - collectMark.size(), collectMark.size() + 1);
        continue;
      }
      writeAll(STDERR_FILENO, std::string_view(pending.data() + start, end - start + 1));
      if (picker(line) && picked.size() < pickedBytesLimit) {
        if (line.size() > pickedLineBytes) picked.append("…").append(line.substr(line.size() - pickedLineBytes));
        else picked.append(line);
        picked.push_back('\n');
      }
      start = end + 1;
    }
    pending.erase(0, start);
    if (pending.size() > longestLine) {
      // The end stays: it may be the start of the collect mark.
      const std::size_t passed = pending.size() - collectMark.size();
      writeAll(STDERR_FILENO, std::string_view(pending.data(), passed));
      pending.erase(0, passed);
    }
  }
  writeAll(STDERR_FILENO, pending);
  _exit(0);
}

}  // namespace

void StderrWatch::start(Picker picker) {
  int lines[2], answers[2];
  if (pipe(lines) != 0 || pipe(answers) != 0) return;
  const pid_t watcher = fork();
  if (watcher < 0) return;
  if (watcher == 0) {
    close(lines[1]);
    close(answers[0]);
    watch(lines[0], answers[1], picker);
  }
  close(lines[0]);
  close(answers[1]);
  realStderr_ = keptFromChildren(dup(STDERR_FILENO));
  dup2(lines[1], STDERR_FILENO);
  // A test may point standard error elsewhere for a while; the watch is still asked here.
  watchInput_ = keptFromChildren(lines[1]);
  answers_ = keptFromChildren(answers[0]);
}

std::vector<std::string> StderrWatch::collect() {
  std::vector<std::string> lines;
  if (watchInput_ < 0) return lines;
  writeAll(watchInput_, std::string(collectMark) + "\n");
  std::uint64_t size = 0;
  if (!readAll(answers_, reinterpret_cast<char*>(&size), sizeof size)) return lines;
  std::string picked(size, '\0');
  if (!readAll(answers_, picked.data(), picked.size())) return lines;
  for (std::size_t start = 0, end; (end = picked.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(picked.substr(start, end - start));
  return lines;
}

int StderrWatch::realStderr() { return realStderr_; }

}  // namespace quor::test
