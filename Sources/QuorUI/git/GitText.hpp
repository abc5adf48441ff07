#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "QuorCore/settings/AppSettings.hpp"
#include "QuorGit/GitError.hpp"
#include "QuorGit/GitModels.hpp"

namespace quor {

// What the Git tab says, decided without a window: letters, counts, button titles, the
// branch title, history lines and the repository picker's labels.
namespace GitText {

// "U" for an untracked file, the work-tree letter when the index holds nothing, else the
// index letter.
std::string statusLetter(const FileChange& change);
// What a change's row shows at its end: "Conflict" for a change in conflict, else its letter.
std::string rowMark(const FileChange& change);
// What the letter means, as the letter's tooltip ("U" alone could also read as unmerged).
std::string statusHelp(const FileChange& change);
// What the letter means in a word: "Modified", "Untracked", "In conflict" (unmerged, or a file
// that still holds conflict markers).
std::string statusWord(const FileChange& change);
// A change's path as it is drawn: on one line, whole, nothing in it reordering what is drawn.
std::string shownPath(const FileChange& change);
// A change as a screen reader reads its row: "notes.md, Modified".
std::string changeName(const FileChange& change);
// What a change's stage box says after its name, the path: "Modified, staged", "In conflict,
// not staged". An unmerged change shows as not staged, though its index entries count as
// staged to git: its box stages it, which is what marks a conflict fixed.
std::string changeState(const FileChange& change);
// What staging or unstaging a change did: "Staged notes.md", "Unstaged notes.md".
std::string stagingDone(const FileChange& change);
// The changes a commit of the staged ones would take: staged, unmerged ones left out.
int stagedForCommit(const std::optional<RepoStatus>& status);

// What a change's stage box says after its state: the key that goes to its diff.
inline constexpr const char* toTheDiff = "Right arrow reads its diff.";

// "1 changed file", "5,000 changed files".
std::string changedFiles(std::size_t count);
// A whole number with thousands separated by commas.
std::string grouped(std::size_t count);

// "Commit all" with nothing staged (everything gets staged), else "Commit 1 file", "Commit 7 files".
std::string commitTitle(int stagedCount);
// The commit button needs a status with changes and no operation running.
bool commitEnabled(const std::optional<RepoStatus>& status, bool busy);
// The stage-all box is on when there are changes and every one of them is staged.
bool allStaged(const std::optional<RepoStatus>& status, int stagedCount);
// It is mixed while some of them are staged and some are not.
bool partlyStaged(const std::optional<RepoStatus>& status, int stagedCount);

// What a commit of `files` changes did: "Committed 2 files: Fix the login".
std::string committed(int files, const std::string& summary);
// What a switch did: "Switched to branch main", "Switched to a new branch login".
std::string switchedTo(const std::string& branch);
std::string switchedToNew(const std::string& branch);

// What a fetch, a pull or a push that went through did, by the commits it moved to or from the
// upstream branch (none when they could not be counted): "Fetched 2 new commits from
// origin/main", "Already up to date with origin/main", "Pushed 1 commit to origin/main". A push
// without an upstream before it published the branch.
std::string fetched(std::optional<int> commits, const std::optional<std::string>& upstream);
std::string pulled(std::optional<int> commits, const std::optional<std::string>& upstream);
std::string pushed(std::optional<int> commits, bool published, const std::optional<std::string>& upstream);
// What Pull and Push say of the branch as its status last read it: "2 commits behind
// origin/main", "1 commit ahead of origin/main"; nothing without an upstream to be behind or
// ahead of.
std::string behindHelp(const std::optional<RepoStatus>& status);
std::string aheadHelp(const std::optional<RepoStatus>& status);

// What the tab says in place of its changes when git could not read the status, with git's words.
std::string unreadableStatus(const std::string& why);

// A message as a screen reader should read it, a sentence of its own: ended with a full stop
// unless it ends a sentence already ("Switched to branch main.").
std::string sentence(const std::string& message);

// The branch, "detached HEAD", or "—" without a status.
std::string branchTitle(const std::optional<RepoStatus>& status);
// What git is in the middle of and what comes next, as `git status` says it: "Rebase in
// progress: main onto 1a2b3c4. Fix the conflicts, then run git rebase --continue."; none when
// it is in the middle of nothing.
std::optional<std::string> operationLine(const std::optional<RepoStatus>& status);
// What the error banner says of an error: its message, and after a pull refused a fast-forward
// what can be done next ("… Choose Merge or Rebase to bring them together, or set “When you
// press Pull” in Settings.").
std::string errorBannerText(const std::string& message, std::optional<GitError::Case> kind);
// What the diverged banner's Merge and Rebase do: "Merge origin/main into main", "Rebase main
// onto origin/main".
std::string mergeChoice(const std::optional<RepoStatus>& status);
std::string rebaseChoice(const std::optional<RepoStatus>& status);
std::string aheadText(int ahead);
std::string behindText(int behind);

// "Ada Lovelace · 3 hours ago".
std::string byline(const CommitInfo& commit, std::chrono::system_clock::time_point now);
// A commit as a screen reader reads its row: "Fix the login, Ada Lovelace, 3 hours ago".
std::string commitName(const CommitInfo& commit, std::chrono::system_clock::time_point now);

// The picker's label of a repository: the panel's title for the root itself, else its path
// below the root ("apps/api"); only the leading root is taken off.
std::string repositoryLabel(const std::filesystem::path& repository, const std::filesystem::path& root,
                            const std::string& title);

std::string discardQuestion(const FileChange& change);
std::string noRepository(const std::string& title);

PullStrategy pullStrategy(PullPreference preference);

}  // namespace GitText
}  // namespace quor
