#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "QuorKit/Task.hpp"
#include "QuorGit/GitError.hpp"
#include "QuorGit/GitModels.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
// Readable failures in test output.
inline void PrintTo(const GitError& error, std::ostream* out) {
  *out << "GitError(" << static_cast<int>(error.kind()) << ", " << error.code() << ", \"" << error.errorDescription()
       << "\")";
}
inline void PrintTo(const FileChange& change, std::ostream* out) {
  *out << "{" << change.path << ", " << change.index << change.worktree << ", " << change.originalPath.value_or("-")
       << "}";
}
}  // namespace quor

namespace quor::test {

// Runs a git command line (arguments already shell-quoted) in `folder`; its output, stderr
// folded in. For fixtures only: what is under test always runs through the git layer.
std::string gitIn(const std::filesystem::path& folder, const std::string& arguments);

// A repository in a fresh temporary folder, on branch main, with or without a first commit.
class Repository : public TempDir {
 public:
  explicit Repository(bool withFirstCommit = true);
  // Writes the file, stages it and commits it.
  void commitFile(const std::string& path, const std::string& text, const std::string& message = "change");
  std::string git(const std::string& arguments) const { return gitIn(path(), arguments); }
};

// The task's error of type Error, or none when it succeeded (another error fails the test).
template <class Error, class T>
std::optional<Error> failureOf(Task<T> task) {
  try {
    blockOn(std::move(task));
  } catch (const Error& error) {
    return error;
  }
  return std::nullopt;
}

template <class T>
std::optional<GitError> gitFailure(Task<T> task) {
  return failureOf<GitError>(std::move(task));
}

}  // namespace quor::test
