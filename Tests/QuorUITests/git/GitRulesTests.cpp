// The Git tab's rules, decided without a window: letters, counts, titles, dates, labels, diff
// tints, identity trimming and the texts of errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "QuorUI/git/BranchMenu.hpp"
#include "QuorUI/git/DiffView.hpp"
#include "QuorUI/git/GitModel.hpp"
#include "QuorUI/git/GitText.hpp"
#include "QuorUI/git/IdentitySheet.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;

// The fields are filled by position: path, index letter, worktree letter, then an empty fourth
// one. The letters come first in the parameter list because most tests care about them alone and
// leave the path at its default.
FileChange change(char index, char worktree, std::string path = "a.txt") { return {std::move(path), index, worktree, {}}; }

// A status on branch main with no upstream, no operation in progress and zero effort spent on
// counts. Tests that need one of those set it on the returned copy.
RepoStatus statusOf(std::vector<FileChange> changes) {
  RepoStatus status;
  status.branch = "main";
  status.changes = std::move(changes);
  return status;
}

TEST(GitRules, LettersBoxesAndTheirMeaning) {
  struct Case {
    char index, worktree;
    std::string letter;
    bool staged;
    std::string help;
  };
  // The index letter is the one shown unless it is '.', in which case the worktree letter takes
  // its place: '.', 'M' gives M from the worktree, while 'A', '.' gives A from the index.
  // Untracked files are the exception, as '?' is shown as U. The last row shows that the letter
  // and the help are decided apart: 'A', 'A' still reads A, yet its help tells of a conflict.
  const std::vector<Case> cases{
      {'?', '?', "U", false, "Untracked: a new file git does not track yet"},
      {'.', 'M', "M", false, "Modified"},
      {'A', '.', "A", true, "Added"},
      {'M', 'M', "M", true, "Modified"},
      {'.', 'D', "D", false, "Deleted"},
      {'R', '.', "R", true, "Renamed"},
      {'U', 'U', "U", true, "Unmerged: a conflict to resolve"},
      {'A', 'A', "A", true, "Unmerged: a conflict to resolve"},
  };
  for (const auto& c : cases) {
    const auto file = change(c.index, c.worktree);
    EXPECT_EQ(GitText::statusLetter(file), c.letter) << c.index << c.worktree;
    // isStaged goes by the letters alone, so an unmerged pair such as 'U', 'U' counts as staged
    // here. The wording and the commit count treat it otherwise, as the tests of changeState and
    // stagedForCommit below show.
    EXPECT_EQ(file.isStaged(), c.staged) << c.index << c.worktree;
    EXPECT_EQ(GitText::statusHelp(file), c.help) << c.index << c.worktree;
  }
}

TEST(GitRules, CountsAndCommitTitles) {
  EXPECT_EQ(GitText::changedFiles(0), "0 changed files");
  EXPECT_EQ(GitText::changedFiles(1), "1 changed file");
  // Thousands are grouped with commas and the expected text is fixed, so the result must not vary
  // with the machine's regional settings.
  EXPECT_EQ(GitText::changedFiles(5000), "5,000 changed files");
  EXPECT_EQ(GitText::changedFiles(1234567), "1,234,567 changed files");
  // With nothing staged the title offers to commit everything, so zero is a case of its own and
  // must not come out as "Commit 0 files".
  EXPECT_EQ(GitText::commitTitle(0), "Commit all");
  EXPECT_EQ(GitText::commitTitle(1), "Commit 1 file");
  EXPECT_EQ(GitText::commitTitle(7), "Commit 7 files");
  EXPECT_EQ(GitText::commitTitle(1200), "Commit 1,200 files");
}

TEST(GitRules, WhatACommitAndASwitchSay) {
  EXPECT_EQ(GitText::committed(1, "Fix the login"), "Committed 1 file: Fix the login");
  // White space around the message is dropped, the trailing newline included, and the count goes
  // through the same grouping and plural rules as the other texts.
  EXPECT_EQ(GitText::committed(1200, "  Tidy\n"), "Committed 1,200 files: Tidy");
  EXPECT_EQ(GitText::switchedTo("main"), "Switched to branch main");
  EXPECT_EQ(GitText::switchedToNew("feature/login"), "Switched to a new branch feature/login");
  // A name from the repository reads as the branch title shows it.
  EXPECT_EQ(GitText::switchedTo("caf\xe9\nx"), "Switched to branch caf\ufffd x");
}

TEST(GitRules, CommitButtonAndStageAllFollowTheStatus) {
  // One file staged, one staged with further edits in the worktree, one not staged: two of the
  // three count as staged. The helpers below take that count as an argument of its own, so the
  // tests can vary it without building another status.
  const auto three = statusOf({change('A', '.', "a"), change('M', 'M', "b"), change('.', 'M', "c")});
  EXPECT_FALSE(GitText::commitEnabled(std::nullopt, false));
  // The button needs a known status that holds at least one change. A true second argument turns
  // it off even then, as the last of these four checks shows.
  EXPECT_FALSE(GitText::commitEnabled(statusOf({}), false));
  EXPECT_TRUE(GitText::commitEnabled(three, false));
  EXPECT_FALSE(GitText::commitEnabled(three, true));
  EXPECT_FALSE(GitText::allStaged(std::nullopt, 0));
  // Zero staged out of zero changes would pass a bare comparison of the two counts, so an empty
  // list has to be ruled out on its own or the box would appear ticked with nothing in it.
  EXPECT_FALSE(GitText::allStaged(statusOf({}), 0));
  EXPECT_FALSE(GitText::allStaged(three, 2));
  EXPECT_TRUE(GitText::allStaged(three, 3));
  // Mixed only while some are staged and some are not.
  EXPECT_FALSE(GitText::partlyStaged(std::nullopt, 0));
  EXPECT_FALSE(GitText::partlyStaged(three, 0));
  EXPECT_TRUE(GitText::partlyStaged(three, 1));
  EXPECT_TRUE(GitText::partlyStaged(three, 2));
  // With 3 of 3 staged, allStaged holds and partlyStaged must not, which keeps the box from being
  // ticked and mixed at once.
  EXPECT_FALSE(GitText::partlyStaged(three, 3));
}

TEST(GitRules, BranchTitleAndBadges) {
  EXPECT_EQ(GitText::branchTitle(std::nullopt), "\u2014");
  RepoStatus detached;
  detached.isDetached = true;
  EXPECT_EQ(GitText::branchTitle(detached), "detached HEAD");
  // A default status has neither a branch name nor the detached flag, so it reads the same dash as
  // no status at all.
  EXPECT_EQ(GitText::branchTitle(RepoStatus{}), "\u2014");
  EXPECT_EQ(GitText::branchTitle(statusOf({})), "main");
  EXPECT_EQ(GitText::aheadText(3), "\u21913");
  EXPECT_EQ(GitText::behindText(2), "\u21932");
}

// The counts in words, as Pull, Push and the badges say them; nothing without an upstream.
TEST(GitRules, AheadAndBehindInWords) {
  RepoStatus tracking = statusOf({});
  tracking.upstream = "origin/main";
  tracking.ahead = 1;
  tracking.behind = 2;
  EXPECT_EQ(GitText::aheadHelp(tracking), "1 commit ahead of origin/main");
  EXPECT_EQ(GitText::behindHelp(tracking), "2 commits behind origin/main");
  // A count of zero with an upstream still gives a sentence. The empty text further down is kept
  // for a branch without an upstream and for a missing status, where there is nothing to compare
  // with.
  tracking.ahead = tracking.behind = 0;
  EXPECT_EQ(GitText::aheadHelp(tracking), "Not ahead of origin/main");
  EXPECT_EQ(GitText::behindHelp(tracking), "Not behind origin/main");
  EXPECT_EQ(GitText::aheadHelp(statusOf({})), "");
  EXPECT_EQ(GitText::behindHelp(std::nullopt), "");
}

TEST(GitRules, WhatAFetchAPullAndAPushSay) {
  // The second name is an optional left empty: it stands for a branch without an upstream.
  const std::optional<std::string> upstream = "origin/main", none;
  // An absent count and a count of zero are different answers. Zero means nothing was new, and the
  // text says so; an absent count means the number is not known, and the text names the upstream
  // without a figure. The flag given to pushed selects the "Published" wording.
  const std::vector<std::pair<std::string, std::string>> cases{
      {GitText::fetched(1, upstream), "Fetched 1 new commit from origin/main"},
      {GitText::fetched(1200, upstream), "Fetched 1,200 new commits from origin/main"},
      {GitText::fetched(0, upstream), "Up to date: nothing new on origin/main"},
      {GitText::fetched(std::nullopt, upstream), "Fetched from origin/main"},
      {GitText::fetched(std::nullopt, none), "Fetched. This branch has no upstream branch yet"},
      {GitText::pulled(1, upstream), "Pulled 1 commit from origin/main"},
      {GitText::pulled(0, upstream), "Already up to date with origin/main"},
      {GitText::pulled(std::nullopt, upstream), "Pulled from origin/main"},
      {GitText::pushed(3, false, upstream), "Pushed 3 commits to origin/main"},
      {GitText::pushed(0, false, upstream), "Nothing to push: origin/main is up to date"},
      {GitText::pushed(std::nullopt, true, upstream), "Published this branch as origin/main"},
      {GitText::pushed(std::nullopt, false, upstream), "Pushed to origin/main"},
  };
  for (const auto& [said, expected] : cases) EXPECT_EQ(said, expected);
  // The final newline of git's output is dropped, but the one between its two lines stays, so both
  // messages remain readable.
  EXPECT_EQ(GitText::unreadableStatus("error: bad index version 'x'\nfatal: index file corrupt\n"),
            "Couldn't read this repository's status: error: bad index version 'x'\nfatal: index file corrupt");
}

TEST(GitRules, AnOperationInTheMiddleIsToldAsGitStatusTellsIt) {
  using Kind = RepoOperation::Kind;
  // The flag says whether the status built for the row holds an unmerged file, which decides
  // between the two endings of the line. The name and the commit are both optional: whichever is
  // absent is left out together with the words that join it, and a direction override inside the
  // name is removed.
  const struct {
    RepoOperation operation;
    bool conflicts;
    std::string line;
  } cases[] = {
      {{Kind::rebase, "main", "1a2b3c4"}, true,
       "Rebase in progress: main onto 1a2b3c4. Fix the conflicts, then run git rebase --continue."},
      {{Kind::rebase, "main", "1a2b3c4"}, false,
       "Rebase in progress: main onto 1a2b3c4. All conflicts fixed: run git rebase --continue."},
      {{Kind::rebase, std::nullopt, "1a2b3c4"}, true,
       "Rebase in progress: onto 1a2b3c4. Fix the conflicts, then run git rebase --continue."},
      {{Kind::rebase, "feat\u202Eevil", std::nullopt}, true,
       "Rebase in progress: featevil. Fix the conflicts, then run git rebase --continue."},
      {{Kind::merge}, true, "Merge in progress. Fix the conflicts, then commit."},
      {{Kind::merge}, false, "Merge in progress. All conflicts fixed: commit to conclude the merge."},
      {{Kind::applyingPatches}, true, "Applying patches (git am) in progress. Fix the conflicts, then run git am --continue."},
      {{Kind::cherryPick, std::nullopt, "1a2b3c4"}, true,
       "Cherry-pick 1a2b3c4 in progress. Fix the conflicts, then run git cherry-pick --continue."},
      {{Kind::revert, std::nullopt, "1a2b3c4"}, false,
       "Revert 1a2b3c4 in progress. All conflicts fixed: run git revert --continue."},
  };
  for (const auto& c : cases) {
    // The first change is a plain unstaged edit in every row, so it must not be taken for a
    // conflict. The second is 'U', 'U' when the row has conflicts and a staged 'M', '.' when it
    // has none.
    RepoStatus status = statusOf({change('.', 'M'), change(c.conflicts ? 'U' : 'M', c.conflicts ? 'U' : '.', "b.txt")});
    status.operation = c.operation;
    EXPECT_EQ(GitText::operationLine(status), c.line);
  }
  // Changes alone give no line: without an operation the answer is an absent value, not an empty
  // text.
  EXPECT_EQ(GitText::operationLine(statusOf({change('.', 'M')})), std::nullopt);
  EXPECT_EQ(GitText::operationLine(std::nullopt), std::nullopt);
}

// A row's box reads as the file, then what changed and whether it is staged; an unmerged
// change, or one whose file still holds conflict markers, reads in conflict, and an unmerged
// one is neither shown staged nor counted for the commit.
TEST(GitRules, AChangeSaysWhatChangedAndWhetherItIsStagedAndAConflictIsNeverCountedForTheCommit) {
  // An ordinary staged letter pair with the marker flag set: git sees the file as resolved while
  // its text still holds a conflict. The next one is the same case before staging.
  FileChange markers = change('M', '.', "m");
  markers.markersLeft = true;
  FileChange markersUnstaged = change('.', 'M', "n");
  markersUnstaged.markersLeft = true;
  // Unmerged pairs read "not staged" whatever their index letter, since staging is what resolves
  // them. A file with markers left is different: it reads "In conflict" too, but keeps its real
  // staged state, so markers is staged and markersUnstaged is not.
  const std::vector<std::pair<FileChange, std::string>> cases{
      {change('.', 'M'), "Modified, not staged"},      {change('M', '.'), "Modified, staged"},
      {change('M', 'M'), "Modified, staged"},          {change('?', '?'), "Untracked, not staged"},
      {change('A', '.'), "Added, staged"},             {change('.', 'D'), "Deleted, not staged"},
      {change('U', 'U'), "In conflict, not staged"},   {change('A', 'A'), "In conflict, not staged"},
      {change('D', 'U'), "In conflict, not staged"},   {markers, "In conflict, staged"},
      {markersUnstaged, "In conflict, not staged"},
  };
  for (const auto& [file, state] : cases) EXPECT_EQ(GitText::changeState(file), state) << file.index << file.worktree;
  EXPECT_EQ(GitText::statusHelp(markers), "In conflict: the file still holds conflict markers");
  // Drawn as a word where the letter would read "U", as an untracked file's does.
  EXPECT_EQ(GitText::rowMark(change('U', 'U')), "Conflict");
  // The letters here are '.', 'M', so the marker flag outweighs the M that the row would otherwise
  // show.
  EXPECT_EQ(GitText::rowMark(markersUnstaged), "Conflict");
  EXPECT_EQ(GitText::rowMark(change('?', '?')), "U");

  // Three changes, one counted: f is unmerged and skipped although its index letter is set, g is
  // staged, and h has '.' in the index.
  RepoStatus merging = statusOf({change('U', 'U', "f"), change('M', '.', "g"), change('.', 'M', "h")});
  merging.operation = RepoOperation{RepoOperation::Kind::merge};
  EXPECT_EQ(GitText::stagedForCommit(merging), 1);
  EXPECT_EQ(GitText::commitTitle(GitText::stagedForCommit(merging)), "Commit 1 file");
  // One of three is staged. Counting f by its index letter would give two, and the commit title
  // above would promise a file that is still in conflict.
  EXPECT_FALSE(GitText::allStaged(merging, GitText::stagedForCommit(merging)));
  // Out of the index, a file whose markers are left keeps the merge from reading as fixed.
  merging.changes = {markersUnstaged, change('M', '.', "g")};
  EXPECT_EQ(GitText::operationLine(merging), "Merge in progress. Fix the conflicts, then commit.");
  // The same two paths with the marker flag gone: the line now changes to its "fixed" ending, so
  // the flag alone made the difference.
  merging.changes = {change('M', '.', "n"), change('M', '.', "g")};
  EXPECT_EQ(GitText::operationLine(merging), "Merge in progress. All conflicts fixed: commit to conclude the merge.");
}

TEST(GitRules, TheDivergedBannersChoicesSayWhatTheyTakeWhere) {
  RepoStatus tracking = statusOf({});
  tracking.upstream = "origin/main";
  EXPECT_EQ(GitText::mergeChoice(tracking), "Merge origin/main into main");
  EXPECT_EQ(GitText::rebaseChoice(tracking), "Rebase main onto origin/main");
  // Without a status there are no names to put in, so the choice falls back to general words
  // instead of leaving gaps in the sentence.
  EXPECT_EQ(GitText::mergeChoice(std::nullopt), "Merge the upstream branch into this branch");
}

TEST(GitRules, HistoryLinesReadTheClockTheyAreGiven) {
  // A fixed instant is passed in as the present, so the expected ages don't depend on when the
  // test runs.
  const auto now = std::chrono::system_clock::time_point(1'700'000'000s);
  // Each age is taken off the fixed instant to get the commit's date. The rows step through the
  // units: 8 days is "last week", 15 days is two whole weeks, 40 days is "last month" and 800 days
  // is two whole years.
  const struct {
    std::chrono::seconds age;
    std::string line;
  } cases[] = {
      {10s, "Ada · now"},           {5min, "Ada · 5 minutes ago"}, {3h, "Ada · 3 hours ago"},
      {26h, "Ada · yesterday"},     {8 * 24h, "Ada · last week"},  {15 * 24h, "Ada · 2 weeks ago"},
      {40 * 24h, "Ada · last month"}, {800 * 24h, "Ada · 2 years ago"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GitText::byline(CommitInfo{"h", "s", "Ada", now - c.age}, now), c.line) << c.age.count();
}

// What git could not read of a commit is said to be unknown.
TEST(GitRules, HistoryLinesSayWhatGitCouldNotReadIsUnknown) {
  const auto now = std::chrono::system_clock::time_point(1'700'000'000s);
  // An empty author and an absent date are the two unreadable parts. Each is replaced on its own,
  // and the subject "s" is still shown.
  const CommitInfo unread{"h", "s", "", std::nullopt};
  EXPECT_EQ(GitText::byline(unread, now), "unknown author \u00b7 unknown date");
  EXPECT_EQ(GitText::commitName(unread, now), "s, unknown author, unknown date");
}

TEST(GitRules, RepositoryLabelsTakeOffOnlyTheLeadingRoot) {
  // The arguments are the repository's path, the root's path and the root's name. The name is used
  // when both paths are the same folder, with or without a trailing slash.
  EXPECT_EQ(GitText::repositoryLabel("/p/shop", "/p/shop", "shop"), "shop");
  EXPECT_EQ(GitText::repositoryLabel("/p/shop/", "/p/shop", "shop"), "shop");
  EXPECT_EQ(GitText::repositoryLabel("/p/shop/web", "/p/shop", "shop"), "web");
  // A slash at the end of the root must not change the cut: what remains is "apps/api", without a
  // leading slash and with its inner one kept.
  EXPECT_EQ(GitText::repositoryLabel("/p/shop/apps/api", "/p/shop/", "shop"), "apps/api");
  // The root's path again further down stays as it is.
  EXPECT_EQ(GitText::repositoryLabel("/p/shop/p/shop/x", "/p/shop", "shop"), "p/shop/x");
  EXPECT_EQ(GitText::noRepository("shop"), "shop isn't a git repository yet.");
  EXPECT_EQ(GitText::discardQuestion(change('.', 'M', "src/app.ts")), "Discard changes to src/app.ts?");
}

TEST(GitRules, PathsAndNamesFromTheRepositoryReadAsTheyStand) {
  // U+202E makes the text after it display from right to left, so this name would look like
  // "fileexe.txt" on screen. The helpers remove the character, which leaves the real ending
  // visible.
  const FileChange tricky = change('.', 'M', "file\u202Etxt.exe");
  EXPECT_EQ(GitText::shownPath(tricky), "filetxt.exe");
  EXPECT_EQ(GitText::changeName(tricky), "filetxt.exe, Modified");
  EXPECT_EQ(GitText::stagingDone(change('M', '.', "file\u202Etxt.exe")), "Staged filetxt.exe");
  EXPECT_EQ(GitText::discardQuestion(tricky), "Discard changes to filetxt.exe?");
  // The byte 0xFF can't occur in UTF-8 and is shown as U+FFFD. The newline becomes a space, so the
  // path stays on one row.
  EXPECT_EQ(GitText::shownPath(change('?', '?', "bad\xFF\nname")), "bad\uFFFD name");
  EXPECT_EQ(GitText::repositoryLabel("/p/shop/ev\u202Elif", "/p/shop", "shop"), "evlif");
  EXPECT_EQ(GitText::repositoryLabel("/p/shop", "/p/shop", "ev\u202Elif"), "evlif");
  EXPECT_EQ(GitText::noRepository("ev\u202Elif"), "evlif isn't a git repository yet.");
}

TEST(GitRules, PullChoiceFollowsThePreference) {
  // Each preference has a strategy of the same name. A mix-up here would make Pull merge or rebase
  // a branch when the user asked for fast-forwards only.
  EXPECT_EQ(GitText::pullStrategy(PullPreference::ffOnly), PullStrategy::ffOnly);
  EXPECT_EQ(GitText::pullStrategy(PullPreference::merge), PullStrategy::merge);
  EXPECT_EQ(GitText::pullStrategy(PullPreference::rebase), PullStrategy::rebase);
}

TEST(GitRules, ErrorTexts) {
  // The parameter is auto so that the exception pointer holds the error under its own type, and so
  // that values which are not exceptions, such as the 42 below, can be passed as well.
  const auto text = [](auto error) { return GitModel::describe(std::make_exception_ptr(error)); };
  EXPECT_EQ(text(GitError::notARepo()), "This folder is not a git repository.");
  EXPECT_EQ(text(GitError::timeout()), "git took too long and was stopped.");
  EXPECT_EQ(text(GitError::cannotFastForward()), "Can't fast-forward: your branch and the remote have diverged.");
  EXPECT_EQ(text(GitError::conflicts({"a.txt", "b.txt"})), "Merge conflicts in: a.txt, b.txt");
  EXPECT_EQ(text(GitError::commandFailed(1, "fatal: nope")), "fatal: nope");
  const auto details = [](auto error) { return GitModel::detailsOf(std::make_exception_ptr(error)); };
  EXPECT_EQ(details(GitError::pushRejected("! [rejected] main -> main (fetch first)")),
            "! [rejected] main -> main (fetch first)");
  // This error's message is already the description itself, so there are no further details to
  // give. A rejected push has its own description and keeps git's output as details.
  EXPECT_EQ(details(GitError::commandFailed(1, "fatal: nope")), std::nullopt);
  EXPECT_EQ(details(std::runtime_error("disk full")), std::nullopt);
  EXPECT_EQ(text(std::runtime_error("disk full")), "disk full");
  // An int has no message to read, so the general sentence stands in for it.
  EXPECT_EQ(text(42), "The operation couldn't be completed.");
}

// The flag in each row says whether the line lies inside a hunk. It is needed because the text
// alone is ambiguous: "+++ b/a.txt" is a file header, while "+++i;" is the added line "++i;". A
// hunk's own header is tinted in either place, and it takes two at signs, as a single one stays
// clear.
TEST(DiffRules, TintsByTheStartOfEachLineAndItsPlace) {
  // Inside a hunk the first character decides; before a file's first hunk, nothing is tinted.
  const std::vector<std::tuple<std::string, bool, DiffTint>> cases{
      {"+++ b/a.txt", false, DiffTint::clear}, {"--- a/a.txt", false, DiffTint::clear},
      {"+++i;", true, DiffTint::added},        {"--- sql comment", true, DiffTint::removed},
      {"+added", true, DiffTint::added},       {"-removed", true, DiffTint::removed},
      {"++x", true, DiffTint::added},          {"--", true, DiffTint::removed},
      {"@@ -1,2 +1,3 @@", false, DiffTint::hunk}, {"@@", true, DiffTint::hunk},
      {"@", true, DiffTint::clear},            {" context", true, DiffTint::clear},
      {"diff --git a/x b/x", false, DiffTint::clear}, {"", true, DiffTint::clear},
  };
  for (const auto& [line, inHunk, tint] : cases) EXPECT_EQ(DiffView::background(line, inHunk), tint) << line;

  // Each line's place is read from the lines before it: a hunk goes on until a line that none
  // of its lines starts like, which heads the next file.
  const std::string diff =
      "diff --git a/q.sql b/q.sql\n--- a/q.sql\n+++ b/q.sql\n@@ -1,2 +1,2 @@\n--- sql comment\n+++i;\n context\n"
      "\\ No newline at end of file\ndiff --git a/r.c b/r.c\n--- a/r.c\n+++ b/r.c\n@@ -1 +1 @@\n--x\n";
  std::vector<DiffTint> tints;
  for (const auto& line : DiffView::lines(std::make_shared<const std::string>(diff))) tints.push_back(line.tint);
  const auto c = DiffTint::clear, h = DiffTint::hunk, a = DiffTint::added, r = DiffTint::removed;
  // Thirteen lines and the empty piece after the last newline make fourteen tints. The fifth line,
  // "--- sql comment", is inside a hunk and reads as removed; the tenth, "--- a/r.c", looks alike
  // but is clear, because the "diff" line before it closed the hunk.
  EXPECT_EQ(tints, (std::vector<DiffTint>{c, c, c, h, r, a, c, c, c, c, c, h, r, c}));
}

TEST(DiffRules, LinesKeepEmptyPiecesAndLongOnesAreShownInPart) {
  const auto split = [](std::string text) {
    std::vector<std::string> result;
    // Each view is copied into a string of its own, because the list of lines lasts no longer than
    // this loop.
    for (const auto& line : DiffView::lines(std::make_shared<const std::string>(std::move(text))))
      result.emplace_back(line.view());
    return result;
  };
  // A lone newline separates two empty pieces, and both are kept. In the next check the carriage
  // return stays with its line, as the split is made at the newline alone.
  EXPECT_EQ(split("\n"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(split("a\r\nb"), (std::vector<std::string>{"a\r", "b"}));
  // An empty line is shown as one space, so the shown text is not empty.
  EXPECT_EQ(DiffView::shownLine(""), " ");
  EXPECT_EQ(DiffView::shownLine("+x"), "+x");
  // The plus sign and the x's together are 5,000 characters longer than the limit. The sign counts
  // as one of the characters shown, which leaves room for the limit minus one x's.
  const std::string minified = "+" + std::string(DiffView::shownCharacters + 4999, 'x');
  EXPECT_EQ(DiffView::shownLine(minified), "+" + std::string(DiffView::shownCharacters - 1, 'x') + " \u2026 5,000 more characters");
  // Multi-byte characters count as one each.
  std::string accented, shown;
  // This loop runs one step further than the next, so the text is one character over the limit.
  // Each of these characters takes two bytes in UTF-8, so counting bytes would cut at half the
  // length and report the wrong remainder.
  for (std::size_t i = 0; i <= DiffView::shownCharacters; ++i) accented += "\u00e9";
  for (std::size_t i = 0; i < DiffView::shownCharacters; ++i) shown += "\u00e9";
  EXPECT_EQ(DiffView::shownLine(accented), shown + " \u2026 1 more character");
}

TEST(DiffRules, ALineOfSpacesIsReadAsABlankLine) {
  EXPECT_EQ(DiffView::spokenLine("+added"), "+added");
  EXPECT_EQ(DiffView::spokenLine(" context"), " context");
  // A context line that holds nothing but spaces and tabs would be silent when read aloud, so
  // words replace it. A lone "+" keeps its sign, which tells that a line was added.
  EXPECT_EQ(DiffView::spokenLine(" "), "Blank line");
  EXPECT_EQ(DiffView::spokenLine(" \t "), "Blank line");
  EXPECT_EQ(DiffView::spokenLine("+"), "+");
}

// The filter keeps the branches whose name holds what is typed, whatever its case, in their
// order; what is typed is trimmed, and a name that is not UTF-8 is found by what it shows.
TEST(BranchMenuRules, TheFilterKeepsTheBranchesThatHoldWhatIsTyped) {
  const std::vector<std::string> names{"main", "Feature/Login", "fix/login-form", "caf\xe9", "release/1.0"};
  // The folded names are prepared once and passed along with the originals, so the two lists must
  // match in length and order. The search runs on the folded ones, and the names returned keep
  // their own spelling: "LOGIN" finds "Feature/Login".
  const auto folded = BranchMenu::foldedNames(names);
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"", names},
      {"  ", names},
      {"LOGIN", {"Feature/Login", "fix/login-form"}},
      {" login ", {"Feature/Login", "fix/login-form"}},
      {"caf", {"caf\xe9"}},
      {"/1.", {"release/1.0"}},
      {"nothing", {}},
  };
  // A query that is empty after trimming keeps the whole list. The others are matched as plain
  // text anywhere in the name, so the dot in "/1." is just a dot.
  for (const auto& [query, found] : cases) EXPECT_EQ(BranchMenu::matching(names, folded, query), found) << query;
}

TEST(IdentityRules, TrimmingSpacesAndTabsButNotLineBreaks) {
  EXPECT_EQ(IdentitySheet::trimmed(" \tAda Lovelace\t "), "Ada Lovelace");
  // Trimming goes beyond ASCII: the no-break space and the wide ideographic space are removed too,
  // each as a whole character of several bytes.
  EXPECT_EQ(IdentitySheet::trimmed("\u00a0Ada\u3000"), "Ada");
  EXPECT_EQ(IdentitySheet::trimmed("\nAda\n"), "\nAda\n");
  // Both fields must hold something once trimmed, so spaces or a tab alone don't count. The form
  // of the address is not checked, as the last line shows.
  EXPECT_FALSE(IdentitySheet::canSave("   ", "ada@example.com"));
  EXPECT_FALSE(IdentitySheet::canSave("Ada", "\t"));
  EXPECT_TRUE(IdentitySheet::canSave("Ada", "not an address"));
}

}  // namespace
}  // namespace quor
