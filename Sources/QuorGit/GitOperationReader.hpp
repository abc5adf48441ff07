#pragma once
#include <filesystem>
#include <optional>

#include "QuorGit/GitModels.hpp"

namespace quor {

// What a repository is in the middle of, read as git's own status reads it: from the marks a
// merge, rebase, `git am`, cherry-pick or revert leaves in the repository's git folder
// (MERGE_HEAD, rebase-merge/, rebase-apply/, CHERRY_PICK_HEAD, REVERT_HEAD). Only files are
// looked at, and only regular ones read, a few bytes each: nothing of the repository runs.
// Blocking; never fails.
struct GitOperationReader {
  static std::optional<RepoOperation> read(const std::filesystem::path& repository);

  // The git folder of the repository at `repository`: its ".git" folder, or the folder a ".git"
  // file names ("gitdir: …", as a linked worktree or a submodule has); none without either.
  static std::optional<std::filesystem::path> gitFolder(const std::filesystem::path& repository);
};

}  // namespace quor
