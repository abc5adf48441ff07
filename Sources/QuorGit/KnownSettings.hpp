#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "QuorGit/GitRunner.hpp"
#include "QuorGit/SettingsMark.hpp"

namespace quor {

// What a read of a repository needs to know of its own settings before git may look at its
// files: that git's work tree for it is that very folder, and the filters its configuration
// defines (git's listing, see `GitArguments::filterListing`). Kept per folder and per runner
// (its git and its environment) for as long as the mark of the files those settings come from
// stays the same, so that a refresh of an unchanged repository costs one git run. Settings
// that include other files are never kept: which files those are is git's to know; nor is a
// mark that is not settled. Shared by every git service of the process; safe on any thread.
class KnownSettings {
 public:
  static KnownSettings& shared();

  // The filter listing kept for `repository` under `mark`; none when nothing is kept or the
  // mark has changed since.
  std::optional<std::string> filterListing(const GitRunner& runner, const std::filesystem::path& repository,
                                           const SettingsMark& mark) const;
  // Keeps what was learnt of `repository` with the mark taken before git was asked, when that
  // mark is settled.
  void keep(const GitRunner& runner, const std::filesystem::path& repository, SettingsMark mark,
            std::string filterListing);

  // Repositories kept at most; past it, all are forgotten and learnt again.
  static constexpr std::size_t capacity = 1024;

 private:
  struct Known {
    SettingsMark mark;
    std::string filterListing;
  };
  static std::string key(const GitRunner& runner, const std::filesystem::path& repository);

  mutable std::mutex mutex_;
  std::map<std::string, Known> known_;
};

}  // namespace quor
