#include "QuorGit/GitError.hpp"

#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

std::string joined(const std::vector<std::string>& items, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += items[i];
  }
  return text;
}

std::string describeGitError(GitError::Case kind, std::int32_t code, const std::string& text,
                     const std::vector<std::string>& paths) {
  using Case = GitError::Case;
  switch (kind) {
    case Case::commandFailed:
      return text.empty() ? "git failed (exit " + std::to_string(code) + ")." : text;
    case Case::conflicts: return "Merge conflicts in: " + joined(paths, ", ");
    case Case::authFailed: return "Authentication failed. " + text;
    case Case::notARepo: return "This folder is not a git repository.";
    case Case::timeout: return "git took too long and was stopped.";
    case Case::noUpstream: return "This branch has no upstream branch yet.";
    case Case::nothingToCommit: return "There are no staged changes to commit.";
    case Case::emptyMessage: return "Enter a commit summary first.";
    case Case::cannotFastForward: return "Can't fast-forward: your branch and the remote have diverged.";
    case Case::workTreeElsewhere:
      return "This repository's settings put its work tree at \u201c" + lossyUTF8(text) +
             "\u201d, outside its folder. Brantic doesn't read or change files there.";
  }
  return {};
}

}  // namespace

GitError::GitError(Case kind, std::int32_t code, std::string text, std::vector<std::string> paths)
    : case_(kind), code_(code), text_(std::move(text)), paths_(std::move(paths)),
      description_(describeGitError(case_, code_, text_, paths_)) {}

GitError GitError::commandFailed(std::int32_t code, std::string stderrText) {
  return GitError(Case::commandFailed, code, std::move(stderrText), {});
}
GitError GitError::conflicts(std::vector<std::string> paths) {
  return GitError(Case::conflicts, 0, {}, std::move(paths));
}
GitError GitError::authFailed(std::string detail) { return GitError(Case::authFailed, 0, std::move(detail), {}); }
GitError GitError::notARepo() { return GitError(Case::notARepo, 0, {}, {}); }
GitError GitError::timeout() { return GitError(Case::timeout, 0, {}, {}); }
GitError GitError::noUpstream() { return GitError(Case::noUpstream, 0, {}, {}); }
GitError GitError::nothingToCommit() { return GitError(Case::nothingToCommit, 0, {}, {}); }
GitError GitError::emptyMessage() { return GitError(Case::emptyMessage, 0, {}, {}); }
GitError GitError::cannotFastForward() { return GitError(Case::cannotFastForward, 0, {}, {}); }
GitError GitError::workTreeElsewhere(std::string workTree) {
  return GitError(Case::workTreeElsewhere, 0, std::move(workTree), {});
}

std::string GitError::errorDescription() const { return description_; }

}  // namespace quor
