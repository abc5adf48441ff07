/*
 * Fixes the words each GitError shows, what a FileChange concludes from its two status letters,
 * and how GitService::classify turns git's output and exit code into a GitError. Two helpers are
 * covered as well: the one that keeps the last lines of output, and the one that builds argument
 * lists. The inputs are all literals, with no repository set up. The classification test leans on
 * GitError's equality, which the first test checks for itself.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "QuorGit/GitArguments.hpp"
#include "QuorGit/GitError.hpp"
#include "QuorGit/GitModels.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorGit/LineTail.hpp"

namespace quor {
namespace {

TEST(GitErrorTexts, EveryCaseDescribesItselfInTheUsersWords) {
  // An empty text falls back to the exit code, but a single space counts as text and is shown as
  // it is. Files in conflict are named up to three, then counted: five give "a, b, c and 2 more
  // files". The line break in "b\nc" becomes a space, which keeps the sentence on one line, and a
  // single file switches the wording to "is", "its" and "it".
  const std::vector<std::pair<GitError, std::string>> cases = {
      {GitError::commandFailed(128, ""), "git failed (exit 128)."},
      {GitError::commandFailed(-1, ""), "git failed (exit -1)."},
      {GitError::commandFailed(1, " "), " "},
      {GitError::commandFailed(1, "fatal: boom"), "fatal: boom"},
      {GitError::conflicts({}), "Merge conflicts in: "},
      {GitError::conflicts({"a", "b"}), "Merge conflicts in: a, b"},
      {GitError::authFailed(""), "Authentication failed. "},
      {GitError::authFailed("remote: Repository not found."), "Authentication failed. remote: Repository not found."},
      {GitError::notARepo(), "This folder is not a git repository."},
      {GitError::timeout(), "git took too long and was stopped."},
      {GitError::noUpstream(), "This branch has no upstream branch yet."},
      {GitError::nothingToCommit(), "There are no staged changes to commit."},
      {GitError::emptyMessage(), "Enter a commit summary first."},
      {GitError::cannotFastForward(), "Can't fast-forward: your branch and the remote have diverged."},
      {GitError::pushRejected(" ! [rejected] main -> main (fetch first)"),
       "Can't push: the remote has commits this branch doesn't have. Pull first, then push again."},
      {GitError::stillInConflict({"f"}), "Can't commit while f is in conflict. Fix its conflicts, then stage it."},
      {GitError::stillInConflict({"a", "b\nc"}),
       "Can't commit while a and b c are in conflict. Fix their conflicts, then stage them."},
      {GitError::stillInConflict({"a", "b", "c", "d", "e"}),
       "Can't commit while a, b, c and 2 more files are in conflict. Fix their conflicts, then stage them."},
      {GitError::markersLeft({"f"}),
       "Can't commit while f still holds conflict markers. Remove them, or commit anyway to keep them."},
      {GitError::markersLeft({"a", "b"}),
       "Can't commit while a and b still hold conflict markers. Remove them, or commit anyway to keep them."},
      {GitError::identityUnknown("Committer identity unknown\n\n*** Please tell me who you are."),
       "Git doesn't know your name and email yet, so it can't make the commit. Set them up, then try again."},
  };
  // what() has to carry the same words as errorDescription(), so code that catches a plain
  // std::exception shows the user the same message.
  for (const auto& [error, text] : cases) {
    EXPECT_EQ(error.errorDescription(), text);
    EXPECT_STREQ(error.what(), text.c_str());
  }
  // Equality covers the values an error carries and not just its kind. Without that, the
  // classification table further down would pass with the wrong line picked out of git's output.
  EXPECT_EQ(GitError::commandFailed(1, "x"), GitError::commandFailed(1, "x"));
  EXPECT_NE(GitError::commandFailed(1, "x"), GitError::commandFailed(2, "x"));
  EXPECT_NE(GitError::conflicts({"a"}), GitError::conflicts({"b"}));
  // git's words stay at hand where the description only says what they mean.
  EXPECT_EQ(GitError::pushRejected("To /r.git\n ! [rejected]").gitWords(), "To /r.git\n ! [rejected]");
  // Empty here because the description already is git's own text, and there is nothing more to
  // show beside it.
  EXPECT_EQ(GitError::commandFailed(1, "fatal: boom").gitWords(), "");
  EXPECT_EQ(GitError::identityUnknown("*** Please tell me who you are.").gitWords(), "*** Please tell me who you are.");
}

TEST(FileChangeFlags, StagedAndUntrackedFollowTheIndexLetterOnly) {
  struct Case {
    char index, worktree;
    bool untracked, staged;
  };
  // The index letter comes first, then the worktree letter. Both "." and a space stand for an
  // unchanged index, so either way the change is not staged, whatever the worktree letter says.
  for (const auto& c : std::vector<Case>{{'?', '?', true, false},
                                         {'.', 'M', false, false},
                                         {' ', 'M', false, false},
                                         {'M', '.', false, true},
                                         {'A', 'M', false, true},
                                         {'D', '.', false, true},
                                         {'R', '.', false, true},
                                         {'U', 'U', false, true}}) {
    const FileChange change{"f", c.index, c.worktree, std::nullopt};
    EXPECT_EQ(change.isUntracked(), c.untracked) << c.index << c.worktree;
    EXPECT_EQ(change.isStaged(), c.staged) << c.index << c.worktree;
  }
  // Unmerged entries count as staged to git, never as staged for a commit.
  for (const auto& [index, worktree, unmerged] : std::vector<std::tuple<char, char, bool>>{
           {'U', 'U', true}, {'A', 'A', true}, {'D', 'D', true}, {'A', 'U', true}, {'U', 'D', true},
           {'A', '.', false}, {'A', 'M', false}, {'D', '.', false}, {'M', 'M', false}}) {
    // Unmerged means a U on either side, or the pairs AA and DD; an A or D alone is an ordinary
    // change. Expecting the plain opposite for isStagedForCommit() works only because every index
    // letter in this list counts as staged. A row such as '.', 'M' would need its own column.
    const FileChange change{"f", index, worktree, std::nullopt};
    EXPECT_EQ(change.isUnmerged(), unmerged) << index << worktree;
    EXPECT_EQ(change.isStagedForCommit(), !unmerged) << index << worktree;
  }
  // The same path in two states: the values differ, but the id stays, so it can't depend on the
  // status letters.
  const FileChange a{"same", 'M', '.', std::nullopt}, b{"same", '.', 'M', std::nullopt};
  EXPECT_NE(a, b);
  EXPECT_EQ(a.id(), b.id());
}

TEST(GitFailureClassification, MarkersDecideInTheirOwnOrder) {
  struct Case {
    std::string text;
    GitError expected;
  };
  // The order of the markers decides, not the order of the lines: "fatal: Authentication failed"
  // is picked over "Permission denied" whether it comes first or second. An auth error carries
  // only the matching line, trimmed, while an unknown identity keeps the whole message. Matching
  // respects case, so the lowercase "authentication failed" stays a plain commandFailed.
  const std::vector<Case> cases = {
      {"remote: Repository not found.\nfatal: repository 'x' not found",
       GitError::authFailed("remote: Repository not found.")},
      {"\t  fatal: Authentication failed for 'https://h/r'  \nPermission denied (publickey).",
       GitError::authFailed("fatal: Authentication failed for 'https://h/r'")},
      {"Permission denied (publickey).\nfatal: Authentication failed", GitError::authFailed("fatal: Authentication failed")},
      {"fatal: could not read Username for 'https://h': terminal prompts disabled",
       GitError::authFailed("fatal: could not read Username for 'https://h': terminal prompts disabled")},
      {"fatal: authentication failed", GitError::commandFailed(1, "fatal: authentication failed")},
      {"hint: x\nfatal: Not possible to fast-forward, aborting.", GitError::cannotFastForward()},
      {"fatal: not a git repository (or any of the parent directories): .git", GitError::notARepo()},
      {"Committer identity unknown\n\n*** Please tell me who you are.\n\nRun\n\n  git config --global user.email\n",
       GitError::identityUnknown(
           "Committer identity unknown\n\n*** Please tell me who you are.\n\nRun\n\n  git config --global user.email")},
      {"", GitError::commandFailed(1, "")},
      {"  \n error: something \n", GitError::commandFailed(1, "error: something")},
  };
  // The exit code 1 shows up only in the commandFailed rows, whose text is trimmed at both ends: "
  // \n error: something \n" becomes "error: something".
  for (const auto& c : cases) EXPECT_EQ(GitService::classify(c.text, 1), c.expected) << c.text;
}

TEST(LineTail, KeepsTheLastEightLinesAndGivesAnyTail) {
  LineTail tail;
  // Asking before any line was added gives an empty string.
  EXPECT_EQ(tail.last(6), "");
  for (int i = 1; i <= 10; ++i) tail.add("line " + std::to_string(i));
  EXPECT_EQ(tail.last(6), "line 5\nline 6\nline 7\nline 8\nline 9\nline 10");
  EXPECT_EQ(tail.last(20), "line 3\nline 4\nline 5\nline 6\nline 7\nline 8\nline 9\nline 10");
}

TEST(GitArgumentsBuilder, OutsideWordsNeverStandWhereGitReadsOptions) {
  // After "--" git reads every word as a path, so a file called "-x" can't turn into an option. "a
  // b" stays one element and is not split at the space.
  EXPECT_EQ(GitArguments{"add"}.paths({"-x", "a b"}).list(), (std::vector<std::string>{"add", "--", "-x", "a b"}));
  // Names go behind "--end-of-options" instead, because git takes what follows "--" for paths, and
  // a branch name there would no longer be read as a branch.
  EXPECT_EQ(GitArguments{"switch"}.names({"-f"}).list(),
            (std::vector<std::string>{"switch", "--end-of-options", "-f"}));
}

}  // namespace
}  // namespace quor
