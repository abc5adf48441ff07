#include "QuorKit/BoundedFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace quor {
namespace {

using Outcome = BoundedFile::Outcome;

// How much more room a file that grew while it was read gets at a time.
constexpr std::size_t growthChunk = 64 * 1024;

Outcome failure(int error) { return error == ENOENT || error == ENOTDIR ? Outcome::missing : Outcome::unreadable; }

BoundedFile tooLarge(const std::filesystem::path& path, std::size_t cap, std::optional<FileMark> mark) {
  std::fprintf(stderr, "Brantic: %s is larger than %s; it is treated as unreadable\n", path.c_str(),
               BoundedFile::capText(cap).c_str());
  return {Outcome::tooLarge, {}, mark};
}

// Reads at most `cap` + 1 bytes, so that a file without an end is found too large at once.
// The room is the size `stat` gave plus the one byte that shows the file grew: a file read
// whole in one go is allocated once and only its own size is set before being read over.
Outcome readUpTo(int fd, std::size_t expected, std::size_t cap, std::string& bytes) {
  std::size_t room = std::min(expected, cap) + 1;
  for (;;) {
    if (bytes.size() == room) room = std::min(cap + 1, room + growthChunk);
    const std::size_t size = bytes.size();
    bytes.resize(room);
    const ssize_t count = ::read(fd, bytes.data() + size, room - size);
    bytes.resize(size + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    if (count == 0) return Outcome::read;
    if (count < 0 && errno != EINTR) return Outcome::unreadable;
    if (bytes.size() > cap) return Outcome::tooLarge;
  }
}

}  // namespace

std::string BoundedFile::capText(std::size_t cap) {
  if (cap % mebibyte == 0) return std::to_string(cap / mebibyte) + " MiB";
  if (cap % 1024 == 0) return std::to_string(cap / 1024) + " KiB";
  return std::to_string(cap) + " bytes";
}

BoundedFile BoundedFile::read(const std::filesystem::path& path, std::size_t cap) {
  // Looked at before opening: opening a device can have effects of its own.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {failure(errno), {}, {}};
  const auto looked = FileMark::of(info);
  if (!S_ISREG(info.st_mode)) return {Outcome::unreadable, {}, looked};
  if (static_cast<std::uintmax_t>(info.st_size) > cap) return tooLarge(path, cap, looked);

  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {failure(errno), {}, looked};
  BoundedFile file;
  file.mark = looked;
  // The name may have been given to something else between the two looks.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    file.outcome = Outcome::unreadable;
  } else {
    file.mark = FileMark::of(info);
    file.outcome = readUpTo(fd, static_cast<std::size_t>(info.st_size), cap, file.bytes);
  }
  ::close(fd);
  if (file.outcome == Outcome::tooLarge) return tooLarge(path, cap, file.mark);
  if (file.outcome != Outcome::read) file.bytes.clear();
  return file;
}

}  // namespace quor
