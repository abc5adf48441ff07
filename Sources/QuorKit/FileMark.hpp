#pragma once
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <optional>

namespace quor {

// Which file a path names and how it stood when looked at: enough to tell with one `stat`,
// without reading it, that another program wrote it since (a new file put in its place, or one
// changed where it stands, whose size or time of change then moved on). The one change it cannot
// see is one made in place, of the same size, within the same tick of the file system's clock
// (a few milliseconds) as the look before it.
struct FileMark {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::time_t changedSeconds = 0;
  long changedNanoseconds = 0;

  bool operator==(const FileMark&) const = default;

  static FileMark of(const struct stat& info);
  // The file `path` names, links followed; none when nothing can be looked at there.
  static std::optional<FileMark> at(const std::filesystem::path& path);
};

}  // namespace quor
