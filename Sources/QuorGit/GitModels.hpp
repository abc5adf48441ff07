#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuorKit/Utf8.hpp"

namespace quor {

// Plain values the git layer hands out; safe to pass between threads, never persisted.

// One changed path of a repository, relative to its root. Status letters: "." unchanged,
// "?" untracked, otherwise git's own letter (M, A, D, R, C, U, T). Paths are the bytes git
// gave, which need not be UTF-8: operations take them as they are, views show `displayPath`.
struct FileChange {
  std::string path;
  char index = '.';
  char worktree = '.';
  // For a rename or copy, the path the file had before; lets a discard restore both paths.
  std::optional<std::string> originalPath;
  // Resolved from a conflict by git's account (its index keeps a record of every conflict it
  // resolved, whatever left it: a merge, a stash applied, a cherry-pick without a commit), while
  // its file, staged or in the work tree, adds conflict markers to the last commit by git's own
  // check (`ConflictMarkers`), which a commit would take in. Set by the status.
  bool markersLeft = false;

  const std::string& id() const { return path; }
  // The path as text, each byte that is not UTF-8 shown as U+FFFD.
  std::string displayPath() const { return lossyUTF8(path); }
  bool isUntracked() const { return index == '?'; }
  bool isStaged() const { return index != '.' && index != '?' && index != ' '; }
  // Git stopped with a conflict in it; the letters say which sides changed it (both added,
  // deleted by one, both modified).
  bool isUnmerged() const {
    return index == 'U' || worktree == 'U' || (index == worktree && (index == 'A' || index == 'D'));
  }
  // Staged with nothing of git's own conflict left in the index: what a commit of the staged
  // changes would take, and what staging can be taken back from.
  bool isStagedForCommit() const { return isStaged() && !isUnmerged(); }
  bool isInConflict() const { return isUnmerged() || markersLeft; }
  bool operator==(const FileChange&) const = default;
};

// An operation git stopped in the middle of, for a conflict or for the user's edit: a merge, a
// rebase, a patch series applied by `git am`, a cherry-pick or a revert. Commits made meanwhile
// belong to it (HEAD is detached while a rebase runs).
struct RepoOperation {
  enum class Kind { merge, rebase, applyingPatches, cherryPick, revert };
  Kind kind = Kind::merge;
  // The branch a rebase rewrites ("main"), as git stored its name.
  std::optional<std::string> branch = std::nullopt;
  // The commit a rebase puts the branch onto, or the one a cherry-pick or revert applies.
  std::optional<std::string> commit = std::nullopt;
  bool operator==(const RepoOperation&) const = default;
};

// The state of one repository as its status reports it.
struct RepoStatus {
  std::optional<std::string> branch;
  std::optional<std::string> upstream;
  int ahead = 0;
  int behind = 0;
  std::vector<FileChange> changes;
  bool isDetached = false;
  bool hasCommits = true;
  // What git is in the middle of, as `git status` tells it; none most of the time.
  std::optional<RepoOperation> operation;
  bool operator==(const RepoStatus&) const = default;
};

// One commit of the history; `id` is the full hash, `date` the author date.
struct CommitInfo {
  std::string id;
  std::string subject;
  // Empty when git could not read the author's name (a NUL in it) or it was left empty.
  std::string author;
  // None when git could not read it (missing, negative, or more than the clock holds).
  std::optional<std::chrono::system_clock::time_point> date;
  bool operator==(const CommitInfo&) const = default;
};

// The author identity git uses; a missing value is none.
struct GitIdentity {
  std::optional<std::string> name;
  std::optional<std::string> email;
  bool operator==(const GitIdentity&) const = default;
};

// Where identity and configuration are read or written: git's --global or --local.
enum class GitScope { global, repo };

// What a commit does with conflict markers left in files resolved from a conflict: refuses
// (`GitError::markersLeft`), or keeps them, as one who means them asks.
enum class LeftMarkers { refuse, keep };

// How a pull integrates the upstream: --ff-only, --no-rebase or --rebase.
enum class PullStrategy { ffOnly, merge, rebase };

// The raw outcome of one git run: standard output as git wrote it (as UTF-8, invalid bytes
// replaced, unless the run asked for git's bytes), standard error trimmed at both ends; `cut`
// when the output went over the run's cap.
struct GitResult {
  std::int32_t code = 0;
  std::string stdout;
  std::string stderr;
  bool cut = false;
  bool operator==(const GitResult&) const = default;
};

}  // namespace quor
