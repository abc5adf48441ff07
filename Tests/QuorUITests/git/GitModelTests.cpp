// The repository view model over real repositories: reads, overlapping reads, and every write
// with its reload, as the Git tab drives them.
#include <gtest/gtest.h>

#include <fstream>

#include "GitPanelFixture.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor::test {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<GitModel> modelOf(const fs::path& repo, GitService service = GitService()) {
  return GitModel::create(repo, std::move(service));
}

std::shared_ptr<GitModel> loaded(const fs::path& repo, GitService service = GitService()) {
  auto git = modelOf(repo, std::move(service));
  blockOn(git->reload());
  return git;
}

const FileChange& changeAt(GitModel& git, const std::string& path) {
  for (const auto& change : git.status.get()->changes)
    if (change.path == path) return change;
  throw std::runtime_error("no change at " + path);
}

// git, except that a status read while the marker file exists, and any command naming
// slow.txt, answers a second late (a status with what it saw before the wait).
struct SlowGit {
  TempDir folder;
  fs::path marker = folder / "slow-status";
  GitService service{GitRunner({{"SLOW_MARK", marker.string()}}, folder.writeScript("git", R"sh(
slow=0
for a in "$@"; do
  case "$a" in
    status) [ -e "$SLOW_MARK" ] && slow=1 ;;
    slow.txt) slow=1 ;;
  esac
done
[ $slow = 1 ] || exec git "$@"
out=$(mktemp)
git "$@" > "$out"; code=$?
rm -f "$SLOW_MARK"
sleep 1
cat "$out"; rm -f "$out"
exit $code
)sh"))};
};

TEST(GitModelReading, ANewModelHoldsNothingUntilItsFirstReload) {
  GitRepo repo;
  repo.write("a.txt", "x");
  const auto git = modelOf(repo.path());
  EXPECT_FALSE(git->status.get());
  EXPECT_EQ(git->stagedCount(), 0);
  EXPECT_TRUE(git->needsIdentity());
  EXPECT_EQ(git->diffText.get(), "");
  blockOn(git->reload());
  EXPECT_EQ(GitRepo::letters(git->status.get()), std::vector<std::string>{"?? a.txt"});
  EXPECT_EQ(git->branches.get(), std::vector<std::string>{"main"});
  ASSERT_EQ(git->history.get().size(), 1u);
  EXPECT_EQ(git->history.get()[0].subject, "first");
  EXPECT_EQ(git->identity.get(), (GitIdentity{"Test User", "test@example.com"}));
  EXPECT_FALSE(git->needsIdentity());
}

TEST(GitModelReading, AFolderThatIsNoRepositoryShowsWhyAndAnEmptyHistoryIsNoError) {
  TempDir plain;
  const auto lost = loaded(plain.path());
  EXPECT_FALSE(lost->status.get());
  EXPECT_EQ(lost->unreadable.get(), "This folder is not a git repository.");
  EXPECT_TRUE(lost->branches.get().empty());
  // A diff that cannot be read leaves the selection and shows nothing.
  blockOn(lost->select(FileChange{"a.txt", '.', 'M', {}}));
  EXPECT_EQ(lost->selectedFile.get()->path, "a.txt");
  EXPECT_EQ(lost->diffText.get(), "");

  GitRepo fresh(false);
  fresh.write("a.txt", "x");
  const auto git = loaded(fresh.path());
  ASSERT_TRUE(git->status.get());
  EXPECT_FALSE(git->status.get()->hasCommits);
  EXPECT_TRUE(git->history.get().empty());
  EXPECT_FALSE(git->errorMessage.get());
  EXPECT_FALSE(git->unreadable.get());
}

// What a status read failed with holds only until a read succeeds; a write's failure stays
// through the reload after it.
TEST(GitModelReading, AReloadAfterAFailureEndsTheUnreadableStateAndKeepsAWritesMessage) {
  TempDir folder;
  const auto git = loaded(folder.path());
  EXPECT_EQ(git->unreadable.get(), "This folder is not a git repository.");
  gitIn(folder.path(), "init -q -b main");
  blockOn(git->reload());
  EXPECT_TRUE(git->status.get());
  EXPECT_FALSE(git->unreadable.get());
  blockOn(git->switchBranch("nowhere"));
  blockOn(git->reload());
  EXPECT_TRUE(git->errorMessage.get());
}

// An index git cannot read is no clean repository: the status is none, with git's words, and
// neither an empty list nor an error of a write stands for it.
TEST(GitModelReading, AnUnreadableIndexIsHeldAsUnreadable) {
  GitRepo repo;
  repo.write("new.txt", "x");
  repo.commitFile("README.md", "changed\n");
  repo.write(".git/index", "garbage");
  const auto git = loaded(repo.path());
  EXPECT_FALSE(git->status.get());
  ASSERT_TRUE(git->unreadable.get());
  EXPECT_NE(git->unreadable.get()->find("index file"), std::string::npos) << *git->unreadable.get();
  EXPECT_FALSE(git->errorMessage.get());
}

// A repository whose settings put its work tree outside its folder is no failure to show: the
// model holds where it is and nothing read there; once the setting is gone it reads again.
TEST(GitModelReading, AWorkTreeElsewhereIsHeldInsteadOfItsFiles) {
  GitRepo repo;
  TempDir elsewhere;
  elsewhere.write("outside.txt", "x");
  repo.git("config core.worktree " + CommandBuilder::quote(elsewhere.path().string()));
  const auto git = loaded(repo.path());
  EXPECT_EQ(git->foreignWorkTree.get(), fs::canonical(elsewhere.path()).string());
  EXPECT_FALSE(git->status.get());
  EXPECT_FALSE(git->errorMessage.get());
  repo.git("config --unset core.worktree");
  blockOn(git->reload());
  EXPECT_FALSE(git->foreignWorkTree.get());
  EXPECT_EQ(GitRepo::letters(git->status.get()), std::vector<std::string>{});
}

TEST(GitModelReading, TheStagedRuleAndTheIdentityRule) {
  GitRepo repo;
  repo.commitFile("index.txt", "1\n");
  repo.commitFile("tree.txt", "1\n");
  repo.write("index.txt", "2\n");
  repo.git("add index.txt");
  repo.write("tree.txt", "2\n");
  repo.write("new.txt", "x");
  const auto git = loaded(repo.path());
  EXPECT_EQ(git->stagedCount(), 1);
  repo.write("index.txt", "3\n");
  blockOn(git->reload());
  EXPECT_EQ(changeAt(*git, "index.txt").worktree, 'M');
  EXPECT_EQ(git->stagedCount(), 1);
  repo.git("add tree.txt");
  repo.write("tree.txt", "3\n");
  blockOn(git->reload());
  EXPECT_EQ(git->stagedCount(), 2);

  IsolatedGitConfig config;
  repo.git("config user.name 'Only A Name'");
  blockOn(git->reload());
  EXPECT_EQ(git->identity.get(), (GitIdentity{"Only A Name", std::nullopt}));
  EXPECT_TRUE(git->needsIdentity());
}

TEST(GitModelReading, ASelectionWhosePathIsGoneIsCleared) {
  GitRepo repo;
  repo.write("a.txt", "x\n");
  const auto git = loaded(repo.path());
  blockOn(git->select(changeAt(*git, "a.txt")));
  EXPECT_NE(git->diffText.get().find("+x"), std::string::npos);
  repo.git("add a.txt");
  repo.git("commit -q -m a");
  blockOn(git->reload());
  EXPECT_FALSE(git->selectedFile.get());
  EXPECT_EQ(git->diffText.get(), "");
}

TEST(GitModelOverlap, OnlyTheNewestStatusReadApplies) {
  GitRepo repo;
  SlowGit slow;
  repo.write("first.txt", "1");
  const auto git = modelOf(repo.path(), slow.service);
  std::ofstream(slow.marker) << "";
  auto older = git->reload();
  // The older read has seen the folder; a newer one starts after a change.
  ASSERT_TRUE(MainThread::iterateUntil([&] { return !fs::exists(slow.marker); }, 10000));
  repo.write("second.txt", "2");
  auto newer = git->reload();
  blockOn(std::move(newer));
  blockOn(std::move(older));
  EXPECT_EQ(GitRepo::letters(git->status.get()), (std::vector<std::string>{"?? first.txt", "?? second.txt"}));
}

TEST(GitModelOverlap, ASlowDiffNeverShowsUnderANewerSelection) {
  GitRepo repo;
  SlowGit slow;
  repo.commitFile("slow.txt", "s\n");
  repo.commitFile("fast.txt", "f\n");
  repo.write("slow.txt", "s2\n");
  repo.write("fast.txt", "f2\n");
  const auto git = loaded(repo.path(), slow.service);
  auto first = git->select(changeAt(*git, "slow.txt"));
  auto second = git->select(changeAt(*git, "fast.txt"));
  blockOn(std::move(second));
  blockOn(std::move(first));
  EXPECT_EQ(git->selectedFile.get()->path, "fast.txt");
  EXPECT_NE(git->diffText.get().find("+f2"), std::string::npos);
  EXPECT_EQ(git->diffText.get().find("slow.txt"), std::string::npos);
}

TEST(GitModelOverlap, BusyStaysOnUntilTheLastOperationEnds) {
  GitRepo repo;
  SlowGit slow;
  const auto git = loaded(repo.path(), slow.service);
  auto slowSwitch = git->switchBranch("slow.txt");
  auto quick = git->fetch();
  ASSERT_TRUE(MainThread::iterateUntil([&] { return quick.isDone(); }, 10000));
  EXPECT_TRUE(git->isBusy.get());
  blockOn(std::move(slowSwitch));
  EXPECT_FALSE(git->isBusy.get());
  EXPECT_EQ(git->errorMessage.get(), "fatal: invalid reference: slow.txt");
}

TEST(GitModelWrites, StagingUnstagingAndStagingEverything) {
  GitRepo repo;
  repo.commitFile("both.txt", "1\n");
  repo.write("both.txt", "2\n");
  repo.git("add both.txt");
  repo.write("both.txt", "3\n");
  repo.write("new.txt", "x");
  const auto git = modelOf(repo.path());
  // Without a status there is nothing to stage, and nothing starts.
  blockOn(git->stageAll(true));
  EXPECT_FALSE(git->status.get());
  EXPECT_FALSE(git->isBusy.get());

  blockOn(git->reload());
  blockOn(git->toggleStage(changeAt(*git, "new.txt")));
  EXPECT_EQ(GitRepo::letters(git->status.get()), (std::vector<std::string>{"MM both.txt", "A. new.txt"}));
  blockOn(git->toggleStage(changeAt(*git, "new.txt")));
  EXPECT_EQ(GitRepo::letters(git->status.get()), (std::vector<std::string>{"MM both.txt", "?? new.txt"}));
  // Staging everything takes a staged file's later edit too.
  blockOn(git->stageAll(true));
  EXPECT_EQ(GitRepo::letters(git->status.get()), (std::vector<std::string>{"M. both.txt", "A. new.txt"}));
  blockOn(git->stageAll(false));
  EXPECT_EQ(GitRepo::letters(git->status.get()), (std::vector<std::string>{".M both.txt", "?? new.txt"}));
  EXPECT_FALSE(git->errorMessage.get());
}

TEST(GitModelWrites, DiscardingAStagedRenameBringsBackTheOldFile) {
  GitRepo repo;
  repo.commitFile("old name.txt", "precious\n");
  repo.git("mv -- 'old name.txt' 'new name.txt'");
  const auto git = loaded(repo.path());
  ASSERT_EQ(GitRepo::letters(git->status.get()), std::vector<std::string>{"R. new name.txt"});
  blockOn(git->select(changeAt(*git, "new name.txt")));
  blockOn(git->discard(changeAt(*git, "new name.txt")));
  EXPECT_EQ(readFile(repo / "old name.txt"), "precious\n");
  EXPECT_FALSE(fs::exists(repo / "new name.txt"));
  EXPECT_TRUE(git->status.get()->changes.empty());
  EXPECT_FALSE(git->selectedFile.get());
  EXPECT_EQ(git->diffText.get(), "");
}

TEST(GitModelWrites, UnstagingAStagedRenameKeepsBothFiles) {
  GitRepo repo;
  repo.commitFile("old.txt", "precious\n");
  repo.git("mv old.txt new.txt");
  const auto git = loaded(repo.path());
  blockOn(git->toggleStage(changeAt(*git, "new.txt")));
  EXPECT_EQ(GitRepo::letters(git->status.get()), (std::vector<std::string>{".D old.txt", "?? new.txt"}));
  EXPECT_EQ(readFile(repo / "new.txt"), "precious\n");
}

TEST(GitModelWrites, ASelectedChangeKeepsItsPlaceAndItsDiffFollowsItsLetters) {
  GitRepo repo;
  repo.write("a.txt", "x\n");
  const auto git = loaded(repo.path());
  blockOn(git->select(changeAt(*git, "a.txt")));
  EXPECT_NE(git->diffText.get().find("/dev/null"), std::string::npos);
  blockOn(git->toggleStage(changeAt(*git, "a.txt")));
  EXPECT_EQ(git->selectedFile.get()->index, '?');  // the selection itself is not replaced
  EXPECT_NE(git->diffText.get().find("new file mode"), std::string::npos);
  blockOn(git->discard(changeAt(*git, "a.txt")));
  EXPECT_FALSE(git->selectedFile.get());
}

TEST(GitModelWrites, AnEmptySummaryStagesNothingAndStartsNothing) {
  GitRepo repo;
  repo.write("a.txt", "x");
  const auto git = loaded(repo.path());
  git->errorMessage.set("earlier");
  for (const std::string blank : {"   \t", "\n\n", " \r\n "}) {
    git->summary.set(blank);
    auto committing = git->commit();
    EXPECT_TRUE(committing.isDone()) << "no git work for a blank summary";
    EXPECT_FALSE(git->isBusy.get());
    EXPECT_EQ(git->errorMessage.get(), "Enter a commit summary first.");
    EXPECT_EQ(git->summary.get(), blank);
  }
  blockOn(git->reload());
  EXPECT_EQ(GitRepo::letters(git->status.get()), std::vector<std::string>{"?? a.txt"});
}

TEST(GitModelWrites, CommitAllStagesEveryChangeFirstAndCommitOtherwiseTakesTheStagedOnes) {
  GitRepo repo;
  repo.commitFile("edited.txt", "1\n");
  repo.commitFile("gone.txt", "1\n");
  repo.write("edited.txt", "2\n");
  fs::remove(repo / "gone.txt");
  repo.write("new.txt", "x");
  const auto git = loaded(repo.path());
  EXPECT_EQ(git->stagedCount(), 0);
  git->summary.set("  Everything  ");
  git->descriptionText.set("All three");
  blockOn(git->commit());
  EXPECT_FALSE(git->errorMessage.get());
  EXPECT_TRUE(git->status.get()->changes.empty());
  EXPECT_EQ(git->summary.get(), "");
  EXPECT_EQ(git->descriptionText.get(), "");
  EXPECT_EQ(git->history.get().front().subject, "Everything");
  EXPECT_EQ(repo.git("show --name-status --format= HEAD"), "M\tedited.txt\nD\tgone.txt\nA\tnew.txt\n");

  repo.write("one.txt", "1");
  repo.write("two.txt", "2");
  blockOn(git->reload());
  blockOn(git->toggleStage(changeAt(*git, "one.txt")));
  git->summary.set("Only one");
  blockOn(git->commit());
  EXPECT_EQ(repo.git("show --name-only --format= HEAD"), "one.txt\n");
  EXPECT_EQ(GitRepo::letters(git->status.get()), std::vector<std::string>{"?? two.txt"});
}

// A merge stopped on a conflict in f. Whatever is done to f in the tab or in a terminal, a
// commit is refused while f is in conflict, before anything is staged for it.
TEST(GitModelWrites, AConflictIsNeverCommittedAndItsBoxStagesIt) {
  GitRepo repo;
  repo.commitFile("f", "base\n");
  repo.git("switch -q -c other");
  repo.commitFile("f", "other\n");
  repo.git("switch -q main");
  repo.commitFile("f", "main\n");
  repo.git("merge other");
  const auto head = repo.git("rev-parse HEAD");
  const auto git = loaded(repo.path());
  const auto unmerged = "Can't commit while f is in conflict. Fix its conflicts, then stage it.";
  const auto markers = "Can't commit while f still holds conflict markers. Remove them, or commit anyway to keep them.";
  const auto commitRefused = [&](const std::vector<std::string>& letters) {
    git->summary.set("Merge other");
    blockOn(git->commit());
    EXPECT_EQ(git->errorMessage.get(), letters.front() == "UU f" ? unmerged : markers);
    // Unmerged, it can't be committed even on purpose; with its markers, it can.
    EXPECT_EQ(git->errorKind.get(), letters.front() == "UU f" ? GitError::Case::stillInConflict : GitError::Case::markersLeft);
    EXPECT_EQ(repo.git("rev-parse HEAD"), head);
    EXPECT_EQ(GitRepo::letters(git->status.get()), letters);
    EXPECT_TRUE(changeAt(*git, "f").isInConflict());
  };
  // Unmerged, it counts as staged to git, but not for the commit, which is "Commit all".
  EXPECT_EQ(git->stagedCount(), 1);
  EXPECT_EQ(git->stagedForCommit(), 0);
  commitRefused({"UU f"});

  // Its box stages it (with its markers, as git's own add does); that fixes nothing.
  blockOn(git->toggleStage(changeAt(*git, "f")));
  commitRefused({"M. f"});
  // Taken out of the index again, git no longer calls it unmerged; its markers are still there.
  repo.git("restore --staged f");
  blockOn(git->reload());
  EXPECT_EQ(GitText::operationLine(git->status.get()), "Merge in progress. Fix the conflicts, then commit.");
  commitRefused({".M f"});
  // Staged with its markers, then fixed in the work tree alone: "Commit 1 file" would take the markers.
  repo.git("add f");
  repo.write("f", "fixed\n");
  blockOn(git->reload());
  EXPECT_EQ(git->stagedForCommit(), 1);
  commitRefused({"MM f"});

  blockOn(git->stageAll(true));
  EXPECT_FALSE(changeAt(*git, "f").isInConflict());
  EXPECT_EQ(GitText::operationLine(git->status.get()),
            "Merge in progress. All conflicts fixed: commit to conclude the merge.");
  blockOn(git->commit());
  EXPECT_FALSE(git->errorMessage.get());
  EXPECT_EQ(repo.git("show HEAD:f"), "fixed\n");
  EXPECT_EQ(repo.git("rev-parse HEAD^2"), repo.git("rev-parse other"));
}

// A commit refused for the markers left in a file is made on purpose with them: "Commit anyway"
// takes everything listed when nothing was staged, as "Commit all" does.
TEST(GitModelWrites, CommitAnywayKeepsTheMarkersARefusedCommitWouldNotTake) {
  GitRepo repo;
  popAConflictingStash(repo.path());
  repo.git("add f");
  repo.git("restore --staged f");
  const auto git = loaded(repo.path());
  EXPECT_EQ(GitRepo::letters(git->status.get()), std::vector<std::string>{".M f"});
  EXPECT_TRUE(changeAt(*git, "f").markersLeft);
  git->summary.set("Pop");
  blockOn(git->commit());
  EXPECT_EQ(git->errorKind.get(), GitError::Case::markersLeft);
  EXPECT_EQ(repo.git("log -1 --format=%s"), "main\n");
  EXPECT_EQ(repo.git("status --porcelain"), " M f\n");
  blockOn(git->commit(LeftMarkers::keep));
  EXPECT_FALSE(git->errorMessage.get());
  EXPECT_FALSE(git->errorKind.get());
  EXPECT_EQ(repo.git("log -1 --format=%s"), "Pop\n");
  EXPECT_NE(repo.git("show HEAD:f").find("<<<<<<<"), std::string::npos);
  EXPECT_TRUE(git->status.get()->changes.empty());
}

TEST(GitModelWrites, NothingToCommitKeepsTheFields) {
  GitRepo repo;
  const auto git = loaded(repo.path());
  git->summary.set("Nothing");
  blockOn(git->commit());
  EXPECT_EQ(git->errorMessage.get(), "There are no staged changes to commit.");
  EXPECT_EQ(git->summary.get(), "Nothing");
}

TEST(GitModelWrites, ADivergedPullOffersMergeOrRebase) {
  for (const auto strategy : {PullStrategy::merge, PullStrategy::rebase}) {
    RemotePair remote;
    remote.diverge();
    const auto git = loaded(remote.mine);
    blockOn(git->fetch());
    EXPECT_EQ(git->status.get()->behind, 1);
    blockOn(git->pull(PullStrategy::ffOnly));
    EXPECT_TRUE(git->pendingPullChoice.get());
    EXPECT_EQ(git->errorMessage.get(), "Can't fast-forward: your branch and the remote have diverged.");
    // A later unrelated operation leaves the choice offered.
    blockOn(git->fetch());
    EXPECT_TRUE(git->pendingPullChoice.get());
    blockOn(git->pull(strategy));
    EXPECT_FALSE(git->pendingPullChoice.get());
    EXPECT_FALSE(git->errorMessage.get());
    EXPECT_TRUE(fs::exists(remote.mine / "theirs.txt"));
    EXPECT_EQ(git->status.get()->behind, 0);
    EXPECT_EQ(git->status.get()->ahead, strategy == PullStrategy::merge ? 2 : 1);
  }
}

TEST(GitModelWrites, APullEndingInConflictsKeepsTheChoiceAndDismissingClearsIt) {
  RemotePair remote;
  remote.commit(remote.theirs, "shared.txt", "theirs\n", true);
  remote.commit(remote.mine, "shared.txt", "mine\n");
  const auto git = loaded(remote.mine);
  blockOn(git->pull(PullStrategy::ffOnly));
  ASSERT_TRUE(git->pendingPullChoice.get());
  blockOn(git->pull(PullStrategy::merge));
  EXPECT_TRUE(git->pendingPullChoice.get());
  EXPECT_EQ(git->errorMessage.get(), "Merge conflicts in: shared.txt");
  git->dismissPullChoice();
  EXPECT_FALSE(git->pendingPullChoice.get());
  EXPECT_FALSE(git->errorMessage.get());
}

// The message says what git's refusal means; git's own lines stay behind it.
TEST(GitModelWrites, ARefusedPushSaysWhyAndKeepsGitsWords) {
  RemotePair remote;
  remote.diverge();
  const auto git = loaded(remote.mine);
  blockOn(git->push());
  EXPECT_EQ(git->errorMessage.get(),
            "Can't push: the remote has commits this branch doesn't have. Pull first, then push again.");
  ASSERT_TRUE(git->errorDetails.get());
  EXPECT_NE(git->errorDetails.get()->find("[rejected]"), std::string::npos) << *git->errorDetails.get();
  blockOn(git->fetch());
  EXPECT_FALSE(git->errorMessage.get());
  EXPECT_FALSE(git->errorDetails.get());
}

TEST(GitModelWrites, PushToALocalBareRemote) {
  RemotePair remote;
  remote.commit(remote.mine, "mine.txt", "m\n");
  const auto git = loaded(remote.mine);
  EXPECT_EQ(git->status.get()->ahead, 1);
  blockOn(git->push());
  EXPECT_FALSE(git->errorMessage.get());
  EXPECT_EQ(git->status.get()->ahead, 0);
  EXPECT_EQ(gitIn(remote.root / "remote.git", "log -1 --format=%s main"), "change mine.txt\n");
}

TEST(GitModelWrites, BranchesAreCreatedAndSwitchedAndGitJudgesTheName) {
  GitRepo repo;
  const auto git = loaded(repo.path());
  blockOn(git->createBranch("feature"));
  EXPECT_EQ(git->status.get()->branch, "feature");
  EXPECT_EQ(git->branches.get(), (std::vector<std::string>{"feature", "main"}));
  blockOn(git->switchBranch("main"));
  EXPECT_EQ(git->status.get()->branch, "main");
  blockOn(git->createBranch(""));
  EXPECT_EQ(git->errorMessage.get(), "fatal: '' is not a valid branch name");
}

// What a person must hear of a commit or a switch, told once the repository shows it; a write
// that failed, or one that tells nothing (staging has its own words), tells nothing.
TEST(GitModelWrites, ACommitAndASwitchThatWentThroughAreTold) {
  GitRepo repo;
  repo.write("a.txt", "a");
  repo.write("b.txt", "b");
  const auto git = loaded(repo.path());
  std::vector<std::string> told;
  git->signalDone().connect([&](const std::string& done) {
    told.push_back(done + (git->isBusy.get() ? " (busy)" : ""));
  });
  blockOn(git->toggleStage(changeAt(*git, "a.txt")));
  git->summary.set("  Add a\n");
  blockOn(git->commit());
  git->summary.set("Add b");
  blockOn(git->commit());
  blockOn(git->createBranch("feature"));
  blockOn(git->switchBranch("main"));
  blockOn(git->switchBranch("nowhere"));
  blockOn(git->createBranch(""));
  git->summary.set("Nothing");
  blockOn(git->commit());
  EXPECT_EQ(told, (std::vector<std::string>{"Committed 1 file: Add a", "Committed 1 file: Add b",
                                            "Switched to a new branch feature", "Switched to branch main"}));
}

// Fetch, pull and push tell what they moved, counted against the upstream as it was before
// them: what a fetch brought, what a pull took in (its own fetch included), what a push sent.
TEST(GitModelWrites, FetchPullAndPushTellWhatTheyMoved) {
  RemotePair remote;
  remote.commit(remote.theirs, "a.txt", "a\n", true);
  remote.commit(remote.theirs, "b.txt", "b\n", true);
  const auto git = loaded(remote.mine);
  std::vector<std::string> told;
  git->signalDone().connect([&](const std::string& done) { told.push_back(done); });
  blockOn(git->fetch());
  blockOn(git->fetch());
  remote.commit(remote.theirs, "c.txt", "c\n", true);
  blockOn(git->pull(PullStrategy::ffOnly));
  blockOn(git->pull(PullStrategy::ffOnly));
  remote.commit(remote.mine, "d.txt", "d\n");
  remote.commit(remote.mine, "e.txt", "e\n");
  blockOn(git->push());
  blockOn(git->push());
  gitIn(remote.mine, "switch -q -c topic");
  blockOn(git->push());
  EXPECT_EQ(told, (std::vector<std::string>{
                      "Fetched 2 new commits from origin/main", "Up to date: nothing new on origin/main",
                      "Pulled 3 commits from origin/main", "Already up to date with origin/main",
                      "Pushed 2 commits to origin/main", "Nothing to push: origin/main is up to date",
                      "Published this branch as origin/topic"}));
}

// A refused pull tells nothing but its failure; the merge chosen after it tells what it took in.
TEST(GitModelWrites, AMergeAfterARefusedPullTellsWhatItTookIn) {
  RemotePair remote;
  remote.diverge();
  const auto git = loaded(remote.mine);
  std::vector<std::string> told;
  git->signalDone().connect([&](const std::string& done) { told.push_back(done); });
  blockOn(git->pull(PullStrategy::ffOnly));
  EXPECT_TRUE(told.empty());
  blockOn(git->pull(PullStrategy::merge));
  EXPECT_EQ(told, std::vector<std::string>{"Pulled 1 commit from origin/main"});
}

TEST(GitModelWrites, TheIdentityIsWrittenWhereChosen) {
  GitRepo repo;
  IsolatedGitConfig config;
  const auto git = loaded(repo.path());
  EXPECT_TRUE(git->needsIdentity());
  blockOn(git->saveIdentity(GitIdentity{"Ada", "ada@example.com"}, GitScope::repo));
  EXPECT_FALSE(git->needsIdentity());
  EXPECT_EQ(repo.git("config --local user.email"), "ada@example.com\n");
  EXPECT_EQ(readFile(config.file()), "");
  blockOn(git->saveIdentity(GitIdentity{"Grace", "grace@example.com"}, GitScope::global));
  EXPECT_NE(readFile(config.file()).find("grace@example.com"), std::string::npos);
  EXPECT_EQ(git->identity.get(), (GitIdentity{"Ada", "ada@example.com"}));  // the repository's own wins
}

}  // namespace
}  // namespace quor::test
