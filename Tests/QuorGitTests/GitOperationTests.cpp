// A repository that git left in the middle of an operation (a conflict, an interactive stop)
// says so in its status, as `git status` does, read from the marks git leaves and nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "GitFixture.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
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
