// A repository that git left in the middle of an operation (a conflict, an interactive stop)
// says so in its status, as `git status` does, read from the marks git leaves and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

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

TEST(ConflictMarkers, TheFilesGitsCheckReportsAMarkerIn) {
  // git names a path as it is, unquoted; a whitespace complaint quotes the line after it, with a "+".
  const std::string output =
      "a:b c:1: leftover conflict marker\n"
      "spaces.txt:4: trailing whitespace.\n"
      "+quoted.txt:2: leftover conflict marker \n"
      "two\nlines:3: leftover conflict marker\n"
      "short:x: leftover conflict marker\n";
  const std::vector<std::string> paths{"a:b c", "a", "spaces.txt", "quoted.txt", "two\nlines", "short", "absent"};
  EXPECT_EQ(ConflictMarkers::reportedIn(output, paths), (std::unordered_set<std::string>{"a:b c", "two\nlines"}));
  EXPECT_TRUE(ConflictMarkers::reportedIn("", paths).empty());

  std::string listing;
  for (const char* entry : {"100644 1111 1\tf", "100644 2222 2\tf", "100644 3333 3\tg h"}) listing.append(entry).push_back('\0');
  EXPECT_EQ(ConflictMarkers::resolvedPaths(listing), (std::unordered_set<std::string>{"f", "g h"}));
}

// "main" and "other" each change f after a common first commit; `commands` leave f in conflict
// in one of the ways git has, and f is then staged, markers and all, as its box in the tab does.
class LeftConflict : public Repository {
 public:
  explicit LeftConflict(const std::string& commands, const std::string& attributes = "") {
    if (!attributes.empty()) commitFile(".gitattributes", attributes);
    commitFile("f", "base\n");
    git("switch -q -c other");
    commitFile("f", "other\n");
    git("switch -q main");
    commitFile("f", "main\n");
    git(commands);
    head = git("rev-parse HEAD");
    git("add f");
  }
  bool fileInConflict() const {
    const auto status = blockOn(GitService().status(path()));
    return inConflict(status, "f");
  }
  std::string head;
};

// However git left a conflict, whether or not it is in the middle of an operation: a file it
// resolved from a conflict is in conflict while the lines it adds hold markers, by git's own
// rule (the marker size from the attributes), and no way to commit takes them in unless asked to.
TEST(LeftConflicts, MarkersLeftAreRefusedByEveryCommitUnlessKept) {
  const struct {
    const char* name;
    std::string commands;
    std::string attributes;
  } cases[] = {
      {"stash pop", "switch -q other && echo stashed > f && git stash -q && git switch -q main && git stash pop", ""},
      {"merge --squash", "merge --squash other", ""},
      {"cherry-pick -n", "cherry-pick -n other", ""},
      {"apply -3", "format-patch -q -1 other --stdout > .git/change.patch && git apply -3 .git/change.patch", ""},
      {"checkout -m", "switch -q other && echo local > f && git checkout -q -m main", ""},
      {"merge, markers of 32", "merge other", "f conflict-marker-size=32\n"},
  };
  const GitService git;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LeftConflict repo(c.commands, c.attributes);
    ASSERT_NE(repo.git("diff --cached --check HEAD"), "") << repo.git("status --short");
    EXPECT_TRUE(repo.fileInConflict()) << repo.git("status --short");
    EXPECT_EQ(test::gitFailure(git.commit(repo.path(), "Take it", "")), GitError::markersLeft({"f"}));
    EXPECT_EQ(repo.git("rev-parse HEAD"), repo.head);

    // Kept on purpose, they are committed; the lines the commit already holds never count again.
    blockOn(git.commit(repo.path(), "Keep the markers", "", LeftMarkers::keep));
    EXPECT_NE(repo.git("rev-parse HEAD"), repo.head);
    EXPECT_NE(repo.git("show HEAD:f").find("<<<<<<<"), std::string::npos);
    repo.write("f", repo.git("show HEAD:f") + "more\n");
    EXPECT_FALSE(repo.fileInConflict()) << repo.git("diff HEAD");
  }
}

// A reStructuredText file has always begun with a title between two lines of "=======": merged
// with a conflict and put right by hand, it is no longer in conflict, and the merge commits.
TEST(LeftConflicts, AResolvedFileWhoseOldLinesLookLikeMarkersCommits) {
  Repository repo;
  const std::string title = "=======\nHistory\n=======\n\n";
  repo.commitFile("HISTORY.rst", title + "0.1\n");
  repo.git("switch -q -c other");
  repo.commitFile("HISTORY.rst", title + "0.2 other\n0.1\n");
  repo.git("switch -q main");
  repo.commitFile("HISTORY.rst", title + "0.2 main\n0.1\n");
  repo.git("merge other");
  const GitService git;
  EXPECT_TRUE(inConflict(blockOn(git.status(repo.path())), "HISTORY.rst"));
  repo.write("HISTORY.rst", title + "0.2 main and other\n0.1\n");
  repo.git("add HISTORY.rst");
  EXPECT_FALSE(inConflict(blockOn(git.status(repo.path())), "HISTORY.rst"));
  blockOn(git.commit(repo.path(), "Merge other", ""));
  EXPECT_EQ(repo.git("rev-parse HEAD^2"), repo.git("rev-parse other"));
  EXPECT_EQ(repo.git("show HEAD:HISTORY.rst"), title + "0.2 main and other\n0.1\n");
}

// A file git still has unmerged can't be committed even on purpose: git would refuse it, and
// staging it is how it is marked fixed.
TEST(LeftConflicts, AnUnmergedFileIsRefusedWhateverIsAsked) {
  LeftConflict repo("merge other");
  repo.git("checkout -m f");
  for (const auto markers : {LeftMarkers::refuse, LeftMarkers::keep})
    EXPECT_EQ(test::gitFailure(GitService().commit(repo.path(), "Merge", "", markers)),
              GitError::stillInConflict({"f"}));
  EXPECT_EQ(repo.git("rev-parse HEAD"), repo.head);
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
