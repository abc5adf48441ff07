#include "QuorGit/SettingsMark.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "QuorKit/BoundedFile.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorGit/GitOperationReader.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

std::int64_t nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

SettingsMark::FileState fileState(const struct stat& info) {
  SettingsMark::FileState state{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                                info.st_mode, info.st_uid};
  if (S_ISDIR(info.st_mode)) return state;
  state.size = info.st_size;
  state.modified = nanoseconds(info.st_mtim);
  state.changed = nanoseconds(info.st_ctim);
  return state;
}

SettingsMark::FileState stateOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? fileState(info) : SettingsMark::FileState{};
}

// The folder that worktrees of one repository share: named by the git folder's "commondir"
// file, relative to the git folder; the git folder itself without one.
fs::path commonFolderOf(const fs::path& gitFolder) {
  const auto file = BoundedFile::read(gitFolder / "commondir", 4096);
  if (!file.wasRead()) return gitFolder;
  const fs::path named(std::string(trimmingWhitespace(file.bytes)));
  return named.is_absolute() ? named : gitFolder / named;
}

std::int64_t nowInNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return nanoseconds(now);
}

}  // namespace

std::optional<SettingsMark> SettingsMark::of(const fs::path& repository) {
  const auto takenAt = nowInNanoseconds();
  struct stat dotGit {};
  if (::lstat((repository / ".git").c_str(), &dotGit) != 0) return std::nullopt;
  const auto gitFolder = GitOperationReader::gitFolder(repository);
  if (!gitFolder) return std::nullopt;
  SettingsMark mark;
  mark.gitFolder = *gitFolder;
  mark.commonFolder = commonFolderOf(*gitFolder);
  // A ".git" file (a linked worktree's, a submodule's) is known by its content too, and so is
  // what a link there leads to.
  mark.files = {stateOf(repository), fileState(dotGit)};
  if (S_ISLNK(dotGit.st_mode)) mark.files.push_back(stateOf(repository / ".git"));
  for (const auto& file : {mark.gitFolder, mark.commonFolder, mark.gitFolder / "commondir", mark.gitFolder / "config",
                           mark.gitFolder / "config.worktree", mark.commonFolder / "config",
                           mark.commonFolder / "config.worktree"})
    mark.files.push_back(stateOf(file));
  const auto lastChange = std::max_element(mark.files.begin(), mark.files.end(),
                                           [](const auto& a, const auto& b) { return a.changed < b.changed; })->changed;
  mark.settled = lastChange <= takenAt - std::chrono::nanoseconds(settleTime).count();
  return mark;
}

}  // namespace quor
