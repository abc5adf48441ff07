#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quor {

// The files a repository's own settings come from, as the file system has them at one moment:
// the folder itself, its ".git", its git folder and the git folder it shares with other
// worktrees, and the configuration files of both (present or not). Two equal settled marks
// mean git finds the same settings there at both moments, as long as those settings include
// no other file. Blocking (a few stats and two small reads); never fails.
struct SettingsMark {
  // One file's identity, owner and last change (a folder's identity and owner only: its times
  // change with every file made in it); all zero for a file that is not there.
  struct FileState {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;   // nanoseconds, of the inode

    bool operator==(const FileState&) const = default;
  };

  std::filesystem::path gitFolder;
  std::filesystem::path commonFolder;
  std::vector<FileState> files;
  // Whether every file was last changed at least `settleTime` before the mark was taken. A
  // file system keeps times to a step (two seconds on some): a file written again within the
  // step of its last change can keep the very same state, so only a mark taken after that
  // step has passed tells every later change apart.
  bool settled = false;

  // The same files in the same states. (Marks of equal states taken after a settled one are
  // settled too.)
  bool operator==(const SettingsMark& other) const {
    return gitFolder == other.gitFolder && commonFolder == other.commonFolder && files == other.files;
  }

  static constexpr std::chrono::seconds settleTime{2};

  // None for a folder without a ".git" of its own that names its git folder, where git would
  // look further up.
  static std::optional<SettingsMark> of(const std::filesystem::path& repository);
};

}  // namespace quor
