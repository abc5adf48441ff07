#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace quor {

// The one error type of the git layer. Each case carries what its text needs; the text a user
// sees is `errorDescription()` (also `what()`). Two errors are equal when their cases and
// carried values are equal.
class GitError : public std::exception {
 public:
  enum class Case {
    commandFailed,
    conflicts,
    authFailed,
    notARepo,
    timeout,
    noUpstream,
    nothingToCommit,
    emptyMessage,
    cannotFastForward,
    workTreeElsewhere,
    pushRejected,
    stillInConflict,
    markersLeft,
    identityUnknown,
  };

  // git's own error output, or "git failed (exit N)." when it printed nothing.
  static GitError commandFailed(std::int32_t code, std::string stderrText);
  static GitError conflicts(std::vector<std::string> paths);
  static GitError authFailed(std::string detail);
  static GitError notARepo();
  static GitError timeout();
  static GitError noUpstream();
  static GitError nothingToCommit();
  static GitError emptyMessage();
  static GitError cannotFastForward();
  // The repository's own configuration (core.worktree) puts the files it tracks at `workTree`,
  // not in the repository's folder: nothing there is read or changed.
  static GitError workTreeElsewhere(std::string workTree);
  // The remote's branch has commits this one lacks, so git refused the push; `gitText` is what
  // git said.
  static GitError pushRejected(std::string gitText);
  // A commit refused before git is asked: the paths are in conflict, some of them unmerged,
  // which git cannot commit.
  static GitError stillInConflict(std::vector<std::string> paths);
  // A commit refused before git is asked: the paths, resolved from a conflict, still hold
  // conflict markers, which a commit would take in; one that means to keep them commits anyway.
  static GitError markersLeft(std::vector<std::string> paths);
  // git has no name and email to make a commit with (a commit, a merge, a rebase); `gitText`
  // is what git said.
  static GitError identityUnknown(std::string gitText);

  Case kind() const { return case_; }
  // commandFailed: the exit code; 0 for the other cases.
  std::int32_t code() const { return code_; }
  // commandFailed: git's error text; authFailed: the detail; workTreeElsewhere: the work tree's
  // path as git gave it; pushRejected, identityUnknown: git's words; empty for the other cases.
  const std::string& text() const { return text_; }
  // conflicts: the unmerged paths; stillInConflict, markersLeft: the paths in conflict.
  const std::vector<std::string>& paths() const { return paths_; }
  // git's own words behind a description that says in a sentence what they mean (a refused
  // push, a commit without an identity), for whoever wants to read them; empty where the
  // description is all git said.
  const std::string& gitWords() const;

  std::string errorDescription() const;
  const char* what() const noexcept override { return description_.c_str(); }

  bool operator==(const GitError& other) const {
    return case_ == other.case_ && code_ == other.code_ && text_ == other.text_ && paths_ == other.paths_;
  }

 private:
  GitError(Case kind, std::int32_t code, std::string text, std::vector<std::string> paths);

  Case case_;
  std::int32_t code_;
  std::string text_;
  std::vector<std::string> paths_;
  std::string description_;
};

}  // namespace quor
