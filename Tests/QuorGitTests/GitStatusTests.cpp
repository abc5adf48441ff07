/*
 * Checks the status of real temporary repositories and the search for repositories below a folder.
 * The status tests bring a repository into a known state with git, ask the service once and
 * compare branch, flags and changes, order included. The search needs no git: folders that merely
 * contain a ".git" entry are enough for it, and it is a static call that returns sorted paths.
 */
#include <gtest/gtest.h>

#include "ExitWhileWorking.hpp"
#include "GitFixture.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/GitService.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::Repository;

// Spaces, quotes and non-ASCII bytes, which git escapes in its ordinary listing. The status has to
// give the name back byte for byte.
const std::string oddName = "it's a \"quoted\" r\xC3\xA9sum\xC3\xA9.txt";

TEST(RepositoryStatus, FreshRepositoryHasNoCommitsYet) {
  Repository repo(false);
  repo.write("new.txt", "x");
  const auto status = blockOn(GitService().status(repo.path()));
  EXPECT_EQ(status.branch, "main");
  EXPECT_FALSE(status.hasCommits);
  EXPECT_FALSE(status.isDetached);
  EXPECT_EQ(status.changes, (std::vector<FileChange>{{"new.txt", '?', '?', std::nullopt}}));
}

TEST(RepositoryStatus, ListsEveryKindOfChangeWithRawPaths) {
  Repository repo;
  repo.commitFile("tracked.txt", "one\n");
  repo.commitFile("old name.txt", "content\n");
  repo.write("tracked.txt", "two\n");
  repo.git("mv -- 'old name.txt' 'new name.txt'");
  repo.write(oddName, "x");
  // The file is expected by its own path: an untracked folder is not summed up as "dir/".
  // Untracked files come after the tracked changes, each group sorted by path.
  repo.write("dir/-x", "x");
  const auto status = blockOn(GitService().status(repo.path()));
  EXPECT_EQ(status.branch, "main");
  EXPECT_TRUE(status.hasCommits);
  EXPECT_EQ(status.upstream, std::nullopt);
  const std::vector<FileChange> expected = {
      {"new name.txt", 'R', '.', "old name.txt"},
      {"tracked.txt", '.', 'M', std::nullopt},
      {"dir/-x", '?', '?', std::nullopt},
      {oddName, '?', '?', std::nullopt},
  };
  EXPECT_EQ(status.changes, expected);
}

TEST(RepositoryStatus, DetachedHeadHasNoBranch) {
  Repository repo;
  repo.commitFile("a.txt", "a");
  repo.git("switch -q --detach HEAD~1");
  const auto status = blockOn(GitService().status(repo.path()));
  EXPECT_TRUE(status.isDetached);
  EXPECT_EQ(status.branch, std::nullopt);
}

TEST(RepositoryStatus, OutsideARepositoryFailsAsNotARepo) {
  test::TempDir plain;
  EXPECT_EQ(test::gitFailure(GitService().status(plain.path())), GitError::notARepo());
  // A folder that does not exist is a different failure from one outside a repository: git could
  // not be started there, which the code -1 tells.
  EXPECT_EQ(test::gitFailure(GitService().status(plain / "missing")).value().code(), -1);
}

TEST(RepositorySearch, FindsRepositoriesDepthFirstByName) {
  test::TempDir root;
  // Each folder stands for one rule: three levels down is found (a/b/c) but four is not (d/e/f/g),
  // hidden folders, node_modules and build are skipped, and the skipping minds case, so Build is
  // searched. Nothing is looked for inside a repository already found, which leaves out
  // beta/inner.
  for (const auto* folder : {"beta", "Zeta", "alpha/x", "a/b/c", "d/e/f/g", "node_modules/n", "build/b", "Build/B",
                             ".hidden/h", "beta/inner"})
    root.makeFolder(fs::path(folder) / ".git");
  root.write("file/.git", "");  // a plain file named "file" is never entered
  fs::remove_all(root / "file");
  root.write("file", "x");
  root.write("linked/.git", "gitdir: elsewhere\n");  // a worktree's .git file counts
  // Followed, this link would list beta a second time under another path.
  fs::create_directory_symlink(root / "beta", root / "symlinked");
  // Names sort by their bytes, so capitals come before small letters: Zeta is ahead of a/b/c.
  const std::vector<fs::path> expected = {root / "Build/B", root / "Zeta", root / "a/b/c", root / "alpha/x",
                                          root / "beta", root / "linked"};
  EXPECT_EQ(GitService::findRepos(root.path()), expected);
  EXPECT_EQ(GitService::findRepos(root / "beta"), std::vector<fs::path>{root / "beta"});
  EXPECT_TRUE(GitService::findRepos(root / "missing").empty());
}

// The search runs on a worker, which may still be going when the program exits.
TEST(FindRepos, ASearchStillGoingAsTheProcessExitsReadsNothingTheExitDestroyed) {
  test::TempDir root;
  for (const char* folder : {"web/.git", "node_modules/dependency/.git", "build/output/.git"}) root.makeFolder(folder);
  // The other two folders hold a ".git" as well but are skipped by name, so a result of web alone
  // shows that the skipping still works during the exit.
  const std::vector<fs::path> repositories{root / "web"};
  EXPECT_TRUE(test::exitsCleanlyWhileWorking([&] { return GitService::findRepos(root.path()) == repositories; }));
}

}  // namespace
}  // namespace quor
