/*
 * Turns a stat result into a comparable mark; a failed stat gives none instead of a zeroed mark.
 */
#include "QuorKit/FileMark.hpp"

namespace quor {

FileMark FileMark::of(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

std::optional<FileMark> FileMark::at(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return of(info);
}

}  // namespace quor
