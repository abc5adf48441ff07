/*
 * Builds the git layer's errors and the sentence each one shows. The named factories are the way
 * in: each passes its case and the values that case carries to the private constructor, with 0 or
 * empty for the rest, and the constructor has `describeGitError` compose the text at once. The
 * text is then stored, so `what()` can return a pointer into it without allocating. A new case
 * needs a factory, a branch in the switch and, if it keeps git's words, a place in `gitWords`.
 */
#include "QuorGit/GitError.hpp"

#include "QuorKit/TextCut.hpp"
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

// At most this many paths are named; the rest are counted.
constexpr std::size_t namedPaths = 3;

// "a.txt", "a.txt and b.txt", "a.txt, b.txt, c.txt and 2 more files": as drawn, one line each.
std::string pathList(const std::vector<std::string>& paths) {
  // With four paths, three are named and `more` is 1: "a.txt, b.txt, c.txt and 1 more file".
  const std::size_t named = paths.size() > namedPaths ? namedPaths : paths.size();
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < named; ++i) parts.push_back(shownOnOneLine(paths[i]));
  if (paths.size() > named) {
    const auto more = paths.size() - named;
    parts.push_back(std::to_string(more) + (more == 1 ? " more file" : " more files"));
  }
  // Also covers an empty list, on which `back()` below would be undefined; a single path comes
  // back alone.
  if (parts.size() < 2) return joined(parts, "");
  // A copy, since `pop_back` destroys the element a reference would point to.
  const std::string last = parts.back();
  parts.pop_back();
  return joined(parts, ", ") + " and " + last;
}

std::string stillInConflictText(const std::vector<std::string>& paths) {
  // Counts all the paths, not just those `pathList` names, so verb and pronouns agree with the
  // whole list.
  const bool one = paths.size() == 1;
  return "Can't commit while " + pathList(paths) + (one ? " is" : " are") + " in conflict. Fix " +
         (one ? "its conflicts, then stage it." : "their conflicts, then stage them.");
}

std::string markersLeftText(const std::vector<std::string>& paths) {
  return "Can't commit while " + pathList(paths) + (paths.size() == 1 ? " still holds" : " still hold") +
         " conflict markers. Remove them, or commit anyway to keep them.";
}

std::string describeGitError(GitError::Case kind, std::int32_t code, const std::string& text,
                     const std::vector<std::string>& paths) {
  using Case = GitError::Case;
  // No default branch, so a compiler that warns about unhandled enumerators can point out a case
  // added without a text.
  switch (kind) {
    case Case::commandFailed:
      return text.empty() ? "git failed (exit " + std::to_string(code) + ")." : text;
    // Every path is listed here, as it came, unlike the shortened lists from `pathList`.
    case Case::conflicts: return "Merge conflicts in: " + joined(paths, ", ");
    case Case::authFailed: return "Authentication failed. " + text;
    case Case::notARepo: return "This folder is not a git repository.";
    case Case::timeout: return "git took too long and was stopped.";
    case Case::noUpstream: return "This branch has no upstream branch yet.";
    case Case::nothingToCommit: return "There are no staged changes to commit.";
    case Case::emptyMessage: return "Enter a commit summary first.";
    case Case::cannotFastForward: return "Can't fast-forward: your branch and the remote have diverged.";
    case Case::pushRejected:
      return "Can't push: the remote has commits this branch doesn't have. Pull first, then push again.";
    case Case::stillInConflict: return stillInConflictText(paths);
    case Case::markersLeft: return markersLeftText(paths);
    case Case::identityUnknown:
      return "Git doesn't know your name and email yet, so it can't make the commit. Set them up, then try again.";
    case Case::workTreeElsewhere:
      return "This repository's settings put its work tree at \u201c" + lossyUTF8(text) +
             "\u201d, outside its folder. Brantic doesn't read or change files there.";
  }
  return {};
}

}  // namespace

// Members are initialised in the order the class declares them, so `description_` must stay
// declared last: it reads the members, as `text` and `paths` have been moved from by then.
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

GitError GitError::pushRejected(std::string gitText) { return GitError(Case::pushRejected, 0, std::move(gitText), {}); }
GitError GitError::stillInConflict(std::vector<std::string> paths) {
  return GitError(Case::stillInConflict, 0, {}, std::move(paths));
}
GitError GitError::markersLeft(std::vector<std::string> paths) {
  return GitError(Case::markersLeft, 0, {}, std::move(paths));
}
GitError GitError::identityUnknown(std::string gitText) {
  return GitError(Case::identityUnknown, 0, std::move(gitText), {});
}

std::string GitError::errorDescription() const { return description_; }

// Returns a reference, so the empty answer is a static that outlives the call. Both sides of the
// choice are const strings, so neither is copied into a temporary.
const std::string& GitError::gitWords() const {
  static const std::string none;
  return case_ == Case::pushRejected || case_ == Case::identityUnknown ? text_ : none;
}

}  // namespace quor
