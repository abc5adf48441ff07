// A repository that git left in the middle of an operation (a conflict, an interactive stop)
// says so in its status, as `git status` does, read from the marks git leaves and nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "GitFixture.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/ConflictMarkers.hpp"
#include "QuorGit/GitService.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::Repository;
using Kind = RepoOperation::Kind;

// "main" and "feature" each change the same line of conflict.txt after a common first commit.
class ConflictingBranches : public Repository {
 public:
  ConflictingBranches() {
    commitFile("conflict.txt", "base\n", "base");
    git("switch -q -c feature");
    commitFile("conflict.txt", "feature\n", "feature change");
    git("switch -q main");
    commitFile("conflict.txt", "main\n", "main change");
  }
  std::string shortCommit(const std::string& revision) const { return git("rev-parse --short=7 " + revision).substr(0, 7); }
};

TEST(RepositoryOperation, AnOperationStoppedByAConflictIsToldWithWhatItWorksOn) {
  const struct {
    const char* name;
    std::string commands;  // run on "main" unless they switch
    Kind kind;
    std::optional<std::string> branch;
    std::string commitOf;  // the revision whose short id the operation names, if any
  } cases[] = {
      {"rebase", "switch -q feature && git rebase main", Kind::rebase, "feature", "main"},
      {"rebase --apply", "switch -q feature && git rebase --apply main", Kind::rebase, "feature", "main"},
      {"merge", "merge feature", Kind::merge, std::nullopt, ""},
      {"cherry-pick", "cherry-pick feature", Kind::cherryPick, std::nullopt, "feature"},
      {"revert", "revert --no-edit HEAD~1 HEAD", Kind::revert, std::nullopt, "HEAD~1"},
      {"am", "format-patch -q -1 feature -o patches && git am -3 patches/*.patch", Kind::applyingPatches, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConflictingBranches repo;
    const auto commit = c.commitOf.empty() ? std::optional<std::string>() : repo.shortCommit(c.commitOf);
    repo.git(c.commands);
    const auto status = blockOn(GitService().status(repo.path()));
    EXPECT_EQ(status.operation, (RepoOperation{c.kind, c.branch, commit}));
    EXPECT_TRUE(std::ranges::any_of(status.changes, [](const FileChange& change) { return change.path == "conflict.txt"; }));
  }
}

bool inConflict(const RepoStatus& status, const std::string& path) {
  return std::ranges::any_of(status.changes, [&](const FileChange& c) { return c.path == path && c.isInConflict(); });
}

// Taken out of the index, git no longer calls a file unmerged, but its markers would be
// committed: a file git resolved from a conflict stays in conflict while it, or what of it is
// staged, holds conflict markers. A file that merged cleanly is never in conflict, whatever
// lines it holds.
TEST(RepositoryOperation, AFileLeftInConflictStaysSoUntilNoMarkerIsLeftInIt) {
  const struct {
    const char* name;
    std::string commands;
  } cases[] = {
      {"merge", "merge feature"},
      {"cherry-pick", "cherry-pick feature"},
      {"rebase", "switch -q feature && git rebase main"},
      {"rebase --apply", "switch -q feature && git rebase --apply main"},
      {"am", "format-patch -q -1 feature -o ../patches && git am -3 ../patches/*.patch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConflictingBranches repo;
    // feature's change brings a heading underlined as a marker would be, which merges cleanly.
    repo.git("switch -q feature");
    repo.write("heading.md", "Title\n=======\n");
    repo.git("add heading.md && git commit -q --amend --no-edit && git switch -q main");
    repo.git(c.commands);
    const GitService git;
    auto status = blockOn(git.status(repo.path()));
    EXPECT_TRUE(inConflict(status, "conflict.txt"));

    repo.git("restore --staged conflict.txt");
    status = blockOn(git.status(repo.path()));
    EXPECT_TRUE(inConflict(status, "conflict.txt")) << repo.git("status --short");
    // Staged with its markers, then fixed in the work tree alone: what is staged holds them.
    repo.git("add conflict.txt");
    repo.write("conflict.txt", "fixed\n");
    status = blockOn(git.status(repo.path()));
    EXPECT_TRUE(inConflict(status, "conflict.txt")) << repo.git("status --short");

    repo.git("add conflict.txt");
    status = blockOn(git.status(repo.path()));
    EXPECT_FALSE(std::ranges::any_of(status.changes, &FileChange::isInConflict)) << repo.git("status --short");
  }
}

TEST(ConflictMarkerLines, SevenOfAMarkersCharacterThenASpaceOrTheEnd) {
  for (const std::string_view line : {"<<<<<<< HEAD", "=======", ">>>>>>> feature", "||||||| base", "=======\r",
                                      "<<<<<<<", ">>>>>>>\tfeature"})
    EXPECT_TRUE(ConflictMarkers::isMarkerLine(line)) << line;
  for (const std::string_view line : {"========", "<<<<<<<<", "<<<<<< HEAD", " =======", "=======x", "", "-------"})
    EXPECT_FALSE(ConflictMarkers::isMarkerLine(line)) << line;
  EXPECT_TRUE(ConflictMarkers::holds("a\n<<<<<<< HEAD\nb\n"));
  EXPECT_FALSE(ConflictMarkers::holds("Title\n========\n"));
}

TEST(RepositoryOperation, ARebaseStoppedToEditAndOneInALinkedWorktreeAreToldToo) {
  ConflictingBranches repo;
  repo.git("-c sequence.editor='sed -i 1s/^pick/edit/' rebase -q -i HEAD~1");
  auto status = blockOn(GitService().status(repo.path()));
  EXPECT_EQ(status.operation, (RepoOperation{Kind::rebase, "main", repo.shortCommit("HEAD~1")}));
  EXPECT_TRUE(status.isDetached);

  // A linked worktree's ".git" is a file that names its own git folder, where its rebase is.
  ConflictingBranches other;
  const fs::path worktree = other.path().parent_path() / (other.path().filename().string() + "-feature");
  other.git("worktree add -q " + CommandBuilder::quote(worktree.string()) + " feature");
  test::gitIn(worktree, "rebase main");
  status = blockOn(GitService().status(worktree));
  EXPECT_EQ(status.operation, (RepoOperation{Kind::rebase, "feature", other.shortCommit("main")}));
  EXPECT_EQ(blockOn(GitService().status(other.path())).operation, std::nullopt);
  fs::remove_all(worktree);
}

TEST(RepositoryOperation, AnOrdinaryDetachedHeadIsInTheMiddleOfNothing) {
  ConflictingBranches repo;
  repo.git("switch -q --detach HEAD~1");
  const auto status = blockOn(GitService().status(repo.path()));
  EXPECT_TRUE(status.isDetached);
  EXPECT_EQ(status.operation, std::nullopt);
}

}  // namespace
}  // namespace quor
