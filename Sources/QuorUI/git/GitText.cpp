#include "QuorUI/git/GitText.hpp"

#include <algorithm>

#include "QuorKit/RelativeDate.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor::GitText {
namespace {

// "1 commit", "2 commits".
std::string commits(int count) {
  // A negative count becomes 0 before the cast, which would otherwise make it a huge unsigned
  // number.
  const auto shown = static_cast<std::size_t>(std::max(count, 0));
  return grouped(shown) + (shown == 1 ? " commit" : " commits");
}

// Letters outside the list read as "Changed", so the caller gets a word whatever git reports.
std::string meaning(char letter) {
  switch (letter) {
    case 'M': return "Modified";
    case 'A': return "Added";
    case 'D': return "Deleted";
    case 'R': return "Renamed";
    case 'C': return "Copied";
    case 'T': return "Type changed";
    default: return "Changed";
  }
}

// A folder's path as text without a trailing separator, so "/a/b/" and "/a/b" compare equal.
std::string folderText(const std::filesystem::path& folder) {
  // Normalising works on the text alone: the disk is not read and links are not followed.
  // "/a/./b/" becomes "/a/b/", then "/a/b" once the loop has run; the size check keeps the root
  // "/" from becoming empty.
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string upstreamName(const std::optional<RepoStatus>& status) {
  return status && status->upstream ? oneLine(*status->upstream) : "the upstream branch";
}

std::string branchName(const std::optional<RepoStatus>& status) {
  return status && status->branch ? oneLine(*status->branch) : "this branch";
}

// What git could not read of a commit is said to be unknown, never left out or made up.
std::string commitAuthor(const CommitInfo& commit) { return commit.author.empty() ? "unknown author" : commit.author; }

std::string commitDate(const CommitInfo& commit, std::chrono::system_clock::time_point now) {
  return commit.date ? RelativeDate::text(*commit.date, now) : "unknown date";
}

}  // namespace

// The index letter wins when both sides changed: index 'M' with work tree 'D' gives "M", while
// index '.' with work tree 'D' gives "D".
std::string statusLetter(const FileChange& change) {
  if (change.index == '?') return "U";
  if (change.index == '.') return std::string(1, change.worktree);
  return std::string(1, change.index);
}

std::string rowMark(const FileChange& change) { return change.isInConflict() ? "Conflict" : statusLetter(change); }

// Unmerged is asked before markersLeft, so a file that is both is explained as unmerged;
// statusWord gives the two cases the same words.
std::string statusHelp(const FileChange& change) {
  if (change.isUntracked()) return "Untracked: a new file git does not track yet";
  if (change.isUnmerged()) return "Unmerged: a conflict to resolve";
  if (change.markersLeft) return "In conflict: the file still holds conflict markers";
  return statusWord(change);
}

std::string statusWord(const FileChange& change) {
  if (change.isInConflict()) return "In conflict";
  if (change.isUntracked()) return "Untracked";
  // statusLetter returns exactly one character, so front() has something to read.
  return meaning(statusLetter(change).front());
}

std::string shownPath(const FileChange& change) { return shownOnOneLine(change.path); }

std::string changeName(const FileChange& change) { return shownPath(change) + ", " + statusWord(change); }

std::string changeState(const FileChange& change) {
  return statusWord(change) + (change.isStagedForCommit() ? ", staged" : ", not staged");
}

// Expects the change as it stands after the operation: one that is staged now was just staged.
std::string stagingDone(const FileChange& change) {
  return (change.isStagedForCommit() ? "Staged " : "Unstaged ") + shownPath(change);
}

int stagedForCommit(const std::optional<RepoStatus>& status) {
  if (!status) return 0;
  return static_cast<int>(std::ranges::count_if(status->changes, &FileChange::isStagedForCommit));
}

// Commas go in from the right, so an insertion does not shift the places still to come. "1234567"
// gets one at 4, then at 1, giving "1,234,567"; the next place, -2, ends the loop. The index is
// signed for that reason, and stopping at 0 keeps "123" from starting with a comma.
std::string grouped(std::size_t count) {
  std::string digits = std::to_string(count);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string changedFiles(std::size_t count) { return grouped(count) + (count == 1 ? " changed file" : " changed files"); }

std::string commitTitle(int stagedCount) {
  if (stagedCount <= 0) return "Commit all";
  return "Commit " + grouped(static_cast<std::size_t>(stagedCount)) + (stagedCount == 1 ? " file" : " files");
}

bool commitEnabled(const std::optional<RepoStatus>& status, bool busy) {
  return status && !status->changes.empty() && !busy;
}

// Without the test for changes, 0 staged of 0 would count as all staged. The count has to come
// from the same status, or the comparison means nothing.
bool allStaged(const std::optional<RepoStatus>& status, int stagedCount) {
  return status && !status->changes.empty() && static_cast<std::size_t>(stagedCount) == status->changes.size();
}

// With five changes, 2 staged is mixed, while 0 and 5 are not. The test above zero comes before
// the cast, so a negative count is not converted.
bool partlyStaged(const std::optional<RepoStatus>& status, int stagedCount) {
  return status && stagedCount > 0 && static_cast<std::size_t>(stagedCount) < status->changes.size();
}

// GitModel::commit builds this text before the commit runs, since commitWork empties the summary
// when it succeeds.
std::string committed(int files, const std::string& summary) {
  const auto count = static_cast<std::size_t>(std::max(files, 0));
  return "Committed " + grouped(count) + (count == 1 ? " file: " : " files: ") + oneLine(trimmingWhitespace(summary));
}

std::string switchedTo(const std::string& branch) { return "Switched to branch " + oneLine(branch); }

std::string switchedToNew(const std::string& branch) { return "Switched to a new branch " + oneLine(branch); }

// No count and a count of 0 differ: the first means the commits could not be counted, so no number
// is claimed, and the second that nothing new came. GitModel::perform asks for the text after its
// reload, so the upstream is the one read then.
std::string fetched(std::optional<int> count, const std::optional<std::string>& upstream) {
  if (!upstream) return "Fetched. This branch has no upstream branch yet";
  const std::string branch = oneLine(*upstream);
  if (!count) return "Fetched from " + branch;
  if (*count <= 0) return "Up to date: nothing new on " + branch;
  return "Fetched " + grouped(static_cast<std::size_t>(*count)) + (*count == 1 ? " new commit" : " new commits") +
         " from " + branch;
}

std::string pulled(std::optional<int> count, const std::optional<std::string>& upstream) {
  const std::string branch = upstream ? oneLine(*upstream) : "the upstream branch";
  if (!count) return "Pulled from " + branch;
  if (*count <= 0) return "Already up to date with " + branch;
  return "Pulled " + commits(*count) + " from " + branch;
}

std::string pushed(std::optional<int> count, bool published, const std::optional<std::string>& upstream) {
  const std::string branch = upstream ? oneLine(*upstream) : "the remote";
  // Comes before the count: GitModel::push passes no count for a new upstream, which would
  // otherwise read as a plain "Pushed to".
  if (published) return "Published this branch as " + branch;
  if (!count) return "Pushed to " + branch;
  if (*count <= 0) return "Nothing to push: " + branch + " is up to date";
  return "Pushed " + commits(*count) + " to " + branch;
}

std::string behindHelp(const std::optional<RepoStatus>& status) {
  if (!status || !status->upstream) return "";
  if (status->behind <= 0) return "Not behind " + oneLine(*status->upstream);
  return commits(status->behind) + " behind " + oneLine(*status->upstream);
}

std::string aheadHelp(const std::optional<RepoStatus>& status) {
  if (!status || !status->upstream) return "";
  if (status->ahead <= 0) return "Not ahead of " + oneLine(*status->upstream);
  return commits(status->ahead) + " ahead of " + oneLine(*status->upstream);
}

std::string unreadableStatus(const std::string& why) {
  return "Couldn't read this repository's status: " + std::string(trimmingWhitespace(why));
}

std::string sentence(const std::string& message) {
  std::string text(trimmingWhitespace(message));
  // The ellipsis takes several bytes in UTF-8, so it is compared as a string, not as a char. Empty
  // text stays empty and does not become a lone full stop.
  if (text.empty() || text.ends_with('.') || text.ends_with('!') || text.ends_with('?') || text.ends_with("\u2026"))
    return text;
  return text + ".";
}

std::string branchTitle(const std::optional<RepoStatus>& status) {
  if (status && status->branch) return oneLine(*status->branch);
  if (status && status->isDetached) return "detached HEAD";
  return "\u2014";
}

// One conflict among the changes is enough to switch the advice from carrying on to fixing
// conflicts first.
std::optional<std::string> operationLine(const std::optional<RepoStatus>& status) {
  if (!status || !status->operation) return std::nullopt;
  const RepoOperation& operation = *status->operation;
  const bool conflicts = std::ranges::any_of(status->changes, &FileChange::isInConflict);
  const auto nextStep = [conflicts](const std::string& command) {
    return conflicts ? " Fix the conflicts, then run " + command + "." : " All conflicts fixed: run " + command + ".";
  };
  // Carries its own leading space, so the sentences join cleanly either way: "Revert 1a2b3c4 in
  // progress." or "Revert in progress."
  const std::string commit = operation.commit ? " " + oneLine(*operation.commit) : "";
  switch (operation.kind) {
    case RepoOperation::Kind::merge:
      // A merge ends with a commit, not a continue command, so it has its own wording in place of
      // nextStep.
      return conflicts ? "Merge in progress. Fix the conflicts, then commit."
                       : "Merge in progress. All conflicts fixed: commit to conclude the merge.";
    case RepoOperation::Kind::rebase: {
      std::string what = "Rebase in progress";
      // Branch main and commit 1a2b3c4 give ": main onto 1a2b3c4", the commit alone ": onto
      // 1a2b3c4", and neither adds nothing.
      if (operation.branch) what += ": " + oneLine(*operation.branch) + (operation.commit ? " onto" + commit : "");
      else if (operation.commit) what += ": onto" + commit;
      return what + "." + nextStep("git rebase --continue");
    }
    case RepoOperation::Kind::applyingPatches:
      return "Applying patches (git am) in progress." + nextStep("git am --continue");
    case RepoOperation::Kind::cherryPick:
      return "Cherry-pick" + commit + " in progress." + nextStep("git cherry-pick --continue");
    case RepoOperation::Kind::revert:
      return "Revert" + commit + " in progress." + nextStep("git revert --continue");
  }
  return std::nullopt;
}

std::string errorBannerText(const std::string& message, std::optional<GitError::Case> kind) {
  // An empty kind also differs from cannotFastForward, so an error without a kind keeps its
  // message unchanged.
  if (kind != GitError::Case::cannotFastForward) return message;
  return message + " Choose Merge or Rebase to bring them together, or set \u201cWhen you press Pull\u201d in Settings.";
}

std::string mergeChoice(const std::optional<RepoStatus>& status) {
  return "Merge " + upstreamName(status) + " into " + branchName(status);
}

// The names stand the other way round from mergeChoice: a rebase moves this branch, a merge brings
// the upstream into it.
std::string rebaseChoice(const std::optional<RepoStatus>& status) {
  return "Rebase " + branchName(status) + " onto " + upstreamName(status);
}

std::string aheadText(int ahead) { return "\u2191" + std::to_string(ahead); }
std::string behindText(int behind) { return "\u2193" + std::to_string(behind); }

std::string byline(const CommitInfo& commit, std::chrono::system_clock::time_point now) {
  return oneLine(commitAuthor(commit)) + " \u00b7 " + commitDate(commit, now);
}

std::string commitName(const CommitInfo& commit, std::chrono::system_clock::time_point now) {
  return commit.subject + ", " + commitAuthor(commit) + ", " + commitDate(commit, now);
}

std::string repositoryLabel(const std::filesystem::path& repository, const std::filesystem::path& root,
                            const std::string& title) {
  const std::string path = folderText(repository), base = folderText(root);
  if (path == base) return oneLine(title);
  // The closing slash keeps siblings apart: under "/work/app", "/work/app/api" becomes "api", but
  // "/work/app2" keeps its whole path. The root "/" already ends in one, and a second would match
  // nothing.
  const std::string prefix = base == "/" ? base : base + "/";
  return shownOnOneLine(path.starts_with(prefix) ? path.substr(prefix.size()) : path);
}

std::string discardQuestion(const FileChange& change) { return "Discard changes to " + shownPath(change) + "?"; }

std::string noRepository(const std::string& title) { return oneLine(title) + " isn't a git repository yet."; }

PullStrategy pullStrategy(PullPreference preference) {
  switch (preference) {
    case PullPreference::merge: return PullStrategy::merge;
    case PullPreference::rebase: return PullStrategy::rebase;
    case PullPreference::ffOnly: break;
  }
  // Also reached by a value outside the enum, which then gets the strategy that neither creates a
  // merge commit nor rewrites commits.
  return PullStrategy::ffOnly;
}

}  // namespace quor::GitText
