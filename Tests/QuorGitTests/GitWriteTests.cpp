/*
 * Runs a real git against throwaway repositories to pin down how GitService changes them: staging,
 * discarding, committing, syncing with a remote, branching and creating repositories. A test
 * prepares a state with raw git commands or file writes, performs the operation through the
 * service and blockOn, then compares a fresh status, the log or the files on disk with what is
 * expected. Failures are compared as GitError values, so their kind and text are part of the
 * contract. Where git's own behaviour would get in the way, a small shell script takes its place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "GitFixture.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/GitService.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::Repository;
using test::TempDir;

// Shared by the tests: a call names the folder it works on, so what one test does to its
// repository doesn't reach another through this object.
const GitService writer;

std::vector<std::string> paths(const RepoStatus& status) {
  std::vector<std::string> result;
  for (const auto& change : status.changes) result.push_back(std::string(1, change.index) + change.worktree + " " + change.path);
  return result;
}

// A bare remote with two clones of it, "mine" and "theirs", both on main with one commit.
struct RemoteSetup {
  // Must stay declared before the two clone paths, because members are initialised in declaration
  // order and both paths are built from it.
  TempDir root;
  fs::path mine = root / "mine";
  fs::path theirs = root / "theirs";
  // The order matters: "mine" is cloned while the remote is still empty, then gives it its first
  // commit, and only then is "theirs" cloned, so that both share that commit. Git warns on its
  // error output about cloning an empty repository, which the redirection folds into the captured
  // output.
  RemoteSetup() {
    test::gitIn(root.path(), "init -q --bare -b main remote.git");
    test::gitIn(root.path(), "clone -q remote.git mine 2>&1");
    commit(mine, "README.md", "hello\n");
    test::gitIn(mine, "push -q -u origin main");
    test::gitIn(root.path(), "clone -q remote.git theirs");
  }
  // Commits one file in the given clone. With push set, the remote moves ahead of the other clone,
  // which knows nothing of it until it fetches; without it, the commit stays local, which is how
  // the tests make branches diverge.
  void commit(const fs::path& clone, const std::string& file, const std::string& text, bool push = false) {
    root.write(clone / file, text);
    test::gitIn(clone, "add -- " + CommandBuilder::quote(file));
    test::gitIn(clone, "commit -q -m " + CommandBuilder::quote("change " + file));
    if (push) test::gitIn(clone, "push -q");
  }
};

TEST(Staging, EmptyListsStartNoGit) {
  TempDir folder;
  const auto marker = folder / "ran";
  // The fake git does nothing but create the marker file, so a missing marker proves that no
  // process was started for the empty lists.
  const GitService fake(GitRunner({}, folder.writeScript("git", "touch " + CommandBuilder::quote(marker.string()))));
  blockOn(fake.stage(folder.path(), {}));
  blockOn(fake.unstage(folder.path(), {}));
  EXPECT_FALSE(fs::exists(marker));
  // Discarding nothing still reads the status, which fails outside a repository.
  EXPECT_EQ(test::gitFailure(writer.discard(folder.path(), {})), GitError::notARepo());
}

TEST(Staging, OddPathsStageAndUnstage) {
  Repository repo;
  // Names that break careless argument handling: a leading dash reads as an option, quotes and
  // spaces upset a shell, git escapes non-ASCII bytes in its usual output, and "*" is a pattern
  // matching all the others.
  const std::vector<std::string> names = {"-x", "a b.txt", "it's \"q\".txt", "\xC3\xA9t\xC3\xA9.txt", "*"};
  for (const auto& name : names) repo.write(name, "x");
  blockOn(writer.stage(repo.path(), names));
  EXPECT_EQ(paths(blockOn(writer.status(repo.path()))),
            (std::vector<std::string>{"A. *", "A. -x", "A. a b.txt", "A. it's \"q\".txt", "A. \xC3\xA9t\xC3\xA9.txt"}));
  // Had "*" been taken as a pattern, all five files would be unstaged here; three have to stay
  // staged.
  blockOn(writer.unstage(repo.path(), {"-x", "*"}));
  EXPECT_EQ(paths(blockOn(writer.status(repo.path()))),
            (std::vector<std::string>{"A. a b.txt", "A. it's \"q\".txt", "A. \xC3\xA9t\xC3\xA9.txt", "?? *", "?? -x"}));
}

// More paths than a command line holds (about 2 MB of arguments): they reach git on its
// standard input, so staging and unstaging them all works.
TEST(Staging, PathsBeyondTheCommandLineLimitStageAndUnstage) {
  Repository repo;
  const std::string longName(200, 'n');
  std::vector<std::string> names;
  // Paths run to about 208 bytes, so 12000 of them make some 2.5 MB. They are spread over 40
  // folders by index: 41 becomes "d1/41nnn...". With at most five digits before the 200 letters, a
  // file name stays below the usual limit of 255 bytes.
  for (int index = 0; index < 12000; ++index) {
    names.push_back("d" + std::to_string(index % 40) + "/" + std::to_string(index) + longName);
    // Opening the temporary stream creates an empty file, and its destruction at the end of the
    // statement closes it, so the loop doesn't pile up open files.
    std::ofstream(repo.makeFolder("d" + std::to_string(index % 40)) / names.back().substr(names.back().find('/') + 1));
  }
  blockOn(writer.stage(repo.path(), names));
  auto status = blockOn(writer.status(repo.path()));
  // Checked first because all_of is true for an empty list: without the count, a status that lost
  // the paths would pass the next line.
  ASSERT_EQ(status.changes.size(), names.size());
  EXPECT_TRUE(std::all_of(status.changes.begin(), status.changes.end(), [](const auto& c) { return c.index == 'A'; }));
  blockOn(writer.unstage(repo.path(), names));
  status = blockOn(writer.status(repo.path()));
  EXPECT_TRUE(std::all_of(status.changes.begin(), status.changes.end(), [](const auto& c) { return c.isUntracked(); }));
}

// Unstaging a rename by its new path alone would leave the old path staged as deleted.
TEST(Staging, UnstagingARenameTakesBothPaths) {
  Repository repo;
  repo.commitFile("old name.txt", "precious\n");
  repo.git("mv -- 'old name.txt' 'new name.txt'");
  blockOn(writer.unstage(repo.path(), {"new name.txt"}));
  EXPECT_EQ(paths(blockOn(writer.status(repo.path()))), (std::vector<std::string>{".D old name.txt", "?? new name.txt"}));
}

TEST(Staging, UnstageWithoutAFirstCommitLeavesTheIndex) {
  // Passing false gives a repository without a first commit. There is no HEAD to take the index
  // entry from, so unstaging has to drop the entry while the file itself stays on disk.
  Repository repo(false);
  repo.write("a.txt", "x");
  repo.git("add a.txt");
  blockOn(writer.unstage(repo.path(), {"a.txt"}));
  EXPECT_EQ(paths(blockOn(writer.status(repo.path()))), std::vector<std::string>{"?? a.txt"});
}

// Every change at once: new files deep in folders, edits, deletions and a staged file's later
// edit; unstaging everything leaves what the last commit has, or nothing before the first one.
TEST(Staging, EverythingStagesAndUnstagesAtOnce) {
  Repository repo;
  repo.commitFile("gone.txt", "x\n");
  repo.commitFile("edited.txt", "1\n");
  fs::remove(repo / "gone.txt");
  repo.write("edited.txt", "2\n");
  repo.git("add edited.txt");
  // The index holds "2" and the disk "3" at this point. Staging everything must pick up the later
  // edit, which is why the file is then listed as "M." and not "MM".
  repo.write("edited.txt", "3\n");
  repo.write("-x", "x");
  repo.write("new/deep/*.txt", "x");
  blockOn(writer.stageAll(repo.path()));
  EXPECT_EQ(paths(blockOn(writer.status(repo.path()))),
            (std::vector<std::string>{"A. -x", "M. edited.txt", "D. gone.txt", "A. new/deep/*.txt"}));
  blockOn(writer.unstageAll(repo.path()));
  EXPECT_EQ(paths(blockOn(writer.status(repo.path()))),
            (std::vector<std::string>{".M edited.txt", ".D gone.txt", "?? -x", "?? new/deep/*.txt"}));

  Repository fresh(false);
  fresh.write("a.txt", "x");
  fresh.write("sub/b.txt", "x");
  blockOn(writer.stageAll(fresh.path()));
  EXPECT_EQ(paths(blockOn(writer.status(fresh.path()))), (std::vector<std::string>{"A. a.txt", "A. sub/b.txt"}));
  blockOn(writer.unstageAll(fresh.path()));
  // The second call finds an index that is already empty and must succeed without changing
  // anything.
  blockOn(writer.unstageAll(fresh.path()));
  EXPECT_EQ(paths(blockOn(writer.status(fresh.path()))), (std::vector<std::string>{"?? a.txt", "?? sub/b.txt"}));
}

TEST(Discarding, RestoresTrackedAndRemovesUntrackedFiles) {
  Repository repo;
  repo.commitFile("tracked.txt", "original\n");
  repo.write("tracked.txt", "changed\n");
  repo.write("new file.txt", "x");
  repo.write("kept.txt", "x");
  // One call handles both kinds of path: the tracked file gets its committed content back and the
  // untracked one is deleted. The file that wasn't named has to survive.
  blockOn(writer.discard(repo.path(), {"tracked.txt", "new file.txt"}));
  EXPECT_EQ(test::readFile(repo / "tracked.txt"), "original\n");
  EXPECT_FALSE(fs::exists(repo / "new file.txt"));
  EXPECT_EQ(paths(blockOn(writer.status(repo.path()))), std::vector<std::string>{"?? kept.txt"});
}

TEST(Discarding, AStagedRenameComesBackUnderItsOldName) {
  Repository repo;
  repo.commitFile("old name.txt", "precious\n");
  repo.git("mv -- 'old name.txt' 'new name.txt'");
  ASSERT_EQ(paths(blockOn(writer.status(repo.path()))), std::vector<std::string>{"R. new name.txt"});
  // Only the new name is passed, yet the old file has to return as well. The empty status at the
  // end shows that index and disk both match the last commit again.
  blockOn(writer.discard(repo.path(), {"new name.txt"}));
  EXPECT_EQ(test::readFile(repo / "old name.txt"), "precious\n");
  EXPECT_FALSE(fs::exists(repo / "new name.txt"));
  EXPECT_TRUE(blockOn(writer.status(repo.path())).changes.empty());
}

TEST(Discarding, AFailedRestoreLeavesUntrackedFilesAlone) {
  Repository repo;
  repo.write("untracked.txt", "x");
  // Git knows nothing of the first path, so restoring it fails. A deleted untracked file can't be
  // brought back by git, so the deletion must not happen when the restore has failed.
  const auto failure = test::gitFailure(writer.discard(repo.path(), {"never-existed.txt", "untracked.txt"}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), GitError::Case::commandFailed);
  EXPECT_TRUE(fs::exists(repo / "untracked.txt"));
}

TEST(Committing, MessagesAreTrimmedAndEmptyOnesRefused) {
  Repository repo;
  // Nothing is staged here either, so this also fixes the order of the checks: a blank message is
  // reported before an empty index.
  EXPECT_EQ(test::gitFailure(writer.commit(repo.path(), " \n\t", "")), GitError::emptyMessage());
  EXPECT_EQ(test::gitFailure(writer.commit(repo.path(), "Summary", "")), GitError::nothingToCommit());
  repo.write("a.txt", "a");
  blockOn(writer.stage(repo.path(), {"a.txt"}));
  blockOn(writer.commit(repo.path(), "  -x Summary \n", "\n line one\nline two  \n"));
  // The summary's leading dash must survive as text. Summary and description are joined by one
  // blank line; of the two newlines at the end, one closes the message and the other is added by
  // git log.
  EXPECT_EQ(repo.git("log -1 --format=%B"), "-x Summary\n\nline one\nline two\n\n");
  repo.write("b.txt", "b");
  blockOn(writer.stage(repo.path(), {"b.txt"}));
  // A description of nothing but spaces counts as none, so no separating blank line is left behind
  // the summary.
  blockOn(writer.commit(repo.path(), "Only a summary", "   "));
  EXPECT_EQ(repo.git("log -1 --format=%B"), "Only a summary\n\n");
}

TEST(Committing, ADescriptionLongerThanACommandLineIsCommittedWhole) {
  Repository repo;
  repo.write("a.txt", "a");
  blockOn(writer.stage(repo.path(), {"a.txt"}));
  // Grows to at least 1 MiB, far beyond the 128 KiB Linux allows for a single argument, so the
  // message can't travel as one.
  std::string description;
  while (description.size() < 1024 * 1024) description += "A line of the description, said at length.\n";
  blockOn(writer.commit(repo.path(), "Summary", description));
  EXPECT_EQ(repo.git("log -1 --format=%B"), "Summary\n\n" + description + "\n");
  EXPECT_TRUE(blockOn(writer.status(repo.path())).changes.empty());
}

TEST(Syncing, FetchAndFastForwardPull) {
  RemoteSetup setup;
  setup.commit(setup.theirs, "theirs.txt", "t\n", true);
  // "mine" learns of the pushed commit only through this fetch; status then compares the branch
  // with the updated origin/main and counts one commit behind.
  blockOn(writer.fetch(setup.mine));
  const auto status = blockOn(writer.status(setup.mine));
  EXPECT_EQ(status.upstream, "origin/main");
  EXPECT_EQ(status.behind, 1);
  blockOn(writer.pull(setup.mine, PullStrategy::ffOnly));
  EXPECT_TRUE(fs::exists(setup.mine / "theirs.txt"));
}

TEST(Syncing, DivergedBranchesRefuseToFastForwardThenMerge) {
  RemoteSetup setup;
  setup.commit(setup.theirs, "theirs.txt", "t\n", true);
  setup.commit(setup.mine, "mine.txt", "m\n");
  EXPECT_EQ(test::gitFailure(writer.pull(setup.mine, PullStrategy::ffOnly)), GitError::cannotFastForward());
  blockOn(writer.pull(setup.mine, PullStrategy::merge));
  EXPECT_TRUE(fs::exists(setup.mine / "theirs.txt"));
  // Two commits ahead: the local one and the merge commit that joined it with the remote's.
  EXPECT_EQ(blockOn(writer.status(setup.mine)).ahead, 2);
}

TEST(Syncing, ConflictsListTheUnmergedPaths) {
  RemoteSetup setup;
  setup.commit(setup.theirs, "shared file.txt", "theirs\n", true);
  // Both clones add the same path with different content, so the rebase stops with a conflict. The
  // space in the name checks that the path is reported whole.
  setup.commit(setup.mine, "shared file.txt", "mine\n");
  EXPECT_EQ(test::gitFailure(writer.pull(setup.mine, PullStrategy::rebase)), GitError::conflicts({"shared file.txt"}));
}

TEST(Syncing, NoUpstreamAndDetachedHead) {
  RemoteSetup setup;
  // Creating the branch also switches to it, as the following pull shows by failing for want of an
  // upstream although main has one.
  blockOn(writer.createBranch(setup.mine, "feature"));
  EXPECT_EQ(test::gitFailure(writer.pull(setup.mine, PullStrategy::ffOnly)), GitError::noUpstream());
  // A first push sets the upstream.
  blockOn(writer.push(setup.mine));
  EXPECT_EQ(blockOn(writer.status(setup.mine)).upstream, "origin/feature");
  test::gitIn(setup.mine, "switch -q --detach");
  // No exit status of a process is -1: the code marks a refusal worded by the service itself, not
  // a message from git.
  EXPECT_EQ(test::gitFailure(writer.push(setup.mine)),
            GitError::commandFailed(-1, "Can't push from a detached HEAD. Switch to a branch first."));
}

TEST(Syncing, APushWithoutAnyRemoteSaysSo) {
  Repository repo;
  EXPECT_EQ(test::gitFailure(writer.push(repo.path())), GitError::commandFailed(-1, GitService::noRemoteText));
}

// Said in a sentence, with git's words kept behind it: before the remote's commits were
// fetched ("fetch first") and after ("non-fast-forward").
TEST(Syncing, ARejectedPushSaysThatTheRemoteHasNewerCommitsAndKeepsGitsReason) {
  RemoteSetup setup;
  setup.commit(setup.theirs, "theirs.txt", "t\n", true);
  setup.commit(setup.mine, "mine.txt", "m\n");
  // The fetch that ends a pass is what changes git's reason for the next one, so the two strings
  // must stay in this order.
  for (const char* reason : {"(fetch first)", "(non-fast-forward)"}) {
    const auto failure = test::gitFailure(writer.push(setup.mine));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), GitError::Case::pushRejected);
    EXPECT_NE(failure->text().find("[rejected]"), std::string::npos) << failure->text();
    EXPECT_NE(failure->text().find(reason), std::string::npos) << failure->text();
    blockOn(writer.fetch(setup.mine));
  }
}

TEST(Branching, NamesAreNeverReadAsOptions) {
  Repository repo;
  blockOn(writer.createBranch(repo.path(), "feature"));
  blockOn(writer.switchBranch(repo.path(), "main"));
  EXPECT_EQ(blockOn(writer.status(repo.path())).branch, "main");
  // The error names "-f" as a reference, which proves that git took it for a branch name; read as
  // an option, it would force a switch.
  EXPECT_EQ(test::gitFailure(writer.switchBranch(repo.path(), "-f")), GitError::commandFailed(128, "fatal: invalid reference: -f"));
  EXPECT_EQ(test::gitFailure(writer.createBranch(repo.path(), "-f")),
            GitError::commandFailed(128, "fatal: '-f' is not a valid branch name"));
  EXPECT_EQ(blockOn(writer.branches(repo.path())), (std::vector<std::string>{"feature", "main"}));
}

TEST(Initialising, StartsOnTheGivenBranch) {
  TempDir folder;
  blockOn(writer.initRepository(folder.path(), "trunk"));
  EXPECT_EQ(blockOn(writer.status(folder.path())).branch, "trunk");
}

TEST(CloneFailure, ClassifiedFromTheLastSixLinesWhileEveryLineIsSeen) {
  TempDir folder;
  // The script prints seven lines and the first would mark a failed login or missing repository.
  // It lies outside the six lines used for classifying, so the result stays a plain commandFailed,
  // though the callback still receives it.
  const GitService fake(GitRunner({}, folder.writeScript("git", "echo 'remote: Repository not found.'; "
                                                                "for i in 1 2 3 4 5 6; do echo \"noise $i\"; done; exit 128")));
  std::vector<std::string> seen;
  const auto failure = test::gitFailure(fake.clone("https://host/app.git", folder.path(), "app",
                                                   [&](const std::string& line) { seen.push_back(line); }));
  // The marker is seven lines from the end: outside what explains the failure.
  EXPECT_EQ(failure, GitError::commandFailed(128, "noise 1\nnoise 2\nnoise 3\nnoise 4\nnoise 5\nnoise 6"));
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen.front(), "remote: Repository not found.");
}

}  // namespace
}  // namespace quor
