#include "QuorCore/setup/InstallMarkerState.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <system_error>
#include <utility>

namespace quor {
namespace {

namespace fs = std::filesystem;

// The entry's own modification time (a link is not followed); none when it cannot be read.
std::optional<std::int64_t> modified(const fs::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return std::nullopt;
  return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

bool isFolder(const fs::directory_entry& entry) {
  std::error_code error;
  return entry.is_directory(error) && !entry.is_symlink(error);
}

// Breadth first, so the budget goes to the top levels, where any install changes something.
std::optional<std::int64_t> newestChange(const fs::path& marker) {
  auto newest = modified(marker);
  if (!newest) return std::nullopt;
  std::deque<std::pair<fs::path, int>> folders{{marker, 0}};
  std::size_t left = InstallMarkerState::maxEntries;
  while (!folders.empty() && left > 0) {
    auto [folder, level] = std::move(folders.front());
    folders.pop_front();
    std::error_code error;
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end && left > 0;
         entries.increment(error), --left) {
      if (auto time = modified(entries->path())) newest = std::max(*newest, *time);
      if (level + 1 < InstallMarkerState::levels && isFolder(*entries))
        folders.emplace_back(entries->path(), level + 1);
    }
  }
  return newest;
}

}  // namespace

InstallMarkerState InstallMarkerState::of(const std::vector<fs::path>& markers) {
  InstallMarkerState state;
  for (const auto& marker : markers) state.newestChanges.push_back(newestChange(marker));
  return state;
}

}  // namespace quor
