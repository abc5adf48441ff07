/*
 * Checks what the service reads from a repository (diffs, history, branches, identity and
 * configuration) by setting up real temporary repositories with git and comparing the answers. One
 * constant service is shared, and the folder given to a call decides which repository it works on.
 * Global configuration belongs to no single repository, so values one test writes there can still
 * be seen by tests that run later in the same process. Failures arrive as a GitError, which the
 * fixture's helper turns into a value to compare.
 */
#include <gtest/gtest.h>

#include "GitFixture.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/GitService.hpp"

namespace quor {
namespace {

using test::Repository;

const GitService reader;

// The two letters are the index and work tree columns of git's status, and the diff is chosen by
// them. There is no original path, so this does not describe a rename.
FileChange changedFile(std::string path, char index, char worktree) { return {std::move(path), index, worktree, std::nullopt}; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FileDiff, UntrackedFileAddsEveryLine) {
  Repository repo;
  repo.write("new file.txt", "one\ntwo\n");
  const auto diff = blockOn(reader.diff(repo.path(), changedFile("new file.txt", '?', '?')));
  EXPECT_TRUE(contains(diff, "+one\n+two\n")) << diff;
  // git fails on a file that is not there and prints nothing on standard output: no error.
  EXPECT_EQ(blockOn(reader.diff(repo.path(), changedFile("gone.txt", '?', '?'))), "");
}

TEST(FileDiff, PicksTheStagedOrTheWholeChange) {
  Repository repo;
  // A leading dash, spaces, quotes and non-ASCII bytes in one name: it must reach git as a path,
  // not as an option, and without being split. The test's own git command needs "--" and shell
  // quoting for the same reason.
  const std::string name = "-x \"q\" \xC3\xA9.txt";
  repo.commitFile(name, "base\n");
  repo.write(name, "staged\n");
  repo.git("add -- " + CommandBuilder::quote(name));
  repo.write(name, "worktree\n");
  // Staged and changed again: working tree against the last commit.
  const auto whole = blockOn(reader.diff(repo.path(), changedFile(name, 'M', 'M')));
  EXPECT_TRUE(contains(whole, "-base\n+worktree\n")) << whole;
  // Staged only: the staged change alone.
  const auto staged = blockOn(reader.diff(repo.path(), changedFile(name, 'M', '.')));
  EXPECT_TRUE(contains(staged, "-base\n+staged\n")) << staged;
}

TEST(FileDiff, WithoutACommitTheStagedChangeIsTheAnswer) {
  // With no commit there is nothing to compare the whole change with, so even a file that is
  // staged and changed again ('A', 'M') is answered with its staged lines.
  Repository repo(false);
  repo.write("a.txt", "staged\n");
  repo.git("add a.txt");
  repo.write("a.txt", "changed again\n");
  const auto diff = blockOn(reader.diff(repo.path(), changedFile("a.txt", 'A', 'M')));
  EXPECT_TRUE(contains(diff, "+staged\n")) << diff;
}

TEST(FileDiff, OutsideARepositoryFails) {
  // git 2.39's diff compares paths outside a repository itself instead of saying so; the diff
  // asks where the work tree is first, which says so.
  test::TempDir plain;
  EXPECT_EQ(test::gitFailure(reader.diff(plain.path(), changedFile("a.txt", '.', 'M'))), GitError::notARepo());
}

TEST(History, NewestFirstWithinTheLimit) {
  Repository repo;
  repo.commitFile("a.txt", "a", "second: with \"quotes\"");
  repo.commitFile("b.txt", "b", "third \xC3\xA9");
  // The fixture already holds a first commit, so there are three by now and the limit of 2 has to
  // leave the oldest out.
  const auto commits = blockOn(reader.log(repo.path(), 2));
  ASSERT_EQ(commits.size(), 2u);
  EXPECT_EQ(commits[0].subject, "third \xC3\xA9");
  EXPECT_EQ(commits[1].subject, "second: with \"quotes\"");
  EXPECT_EQ(commits[0].author, "Test User");
  EXPECT_EQ(commits[0].id, test::shellOutput("cd " + CommandBuilder::quote(repo.path().string()) + " && git rev-parse HEAD")
                               .substr(0, 40));
  ASSERT_TRUE(commits[0].date);
  EXPECT_LT(std::chrono::system_clock::now() - *commits[0].date, std::chrono::minutes(5));
}

TEST(History, EmptyWithoutCommitsAndRefusedOutsideARepository) {
  Repository fresh(false);
  // A repository without commits has an empty history and no branches, which is an answer and not
  // an error. Only a folder outside a repository fails.
  EXPECT_TRUE(blockOn(reader.log(fresh.path(), 30)).empty());
  EXPECT_TRUE(blockOn(reader.branches(fresh.path())).empty());
  test::TempDir plain;
  EXPECT_EQ(test::gitFailure(reader.log(plain.path(), 30)), GitError::notARepo());
  EXPECT_EQ(test::gitFailure(reader.branches(plain.path())), GitError::notARepo());
}

TEST(Branches, LocalBranchesInGitsOrder) {
  Repository repo;
  repo.git("branch feature/one");
  repo.git("branch zeta");
  EXPECT_EQ(blockOn(reader.branches(repo.path())), (std::vector<std::string>{"feature/one", "main", "zeta"}));
}

TEST(Identity, ReadsEachScopeAndWritesOnlyWhatIsGiven) {
  Repository repo;
  EXPECT_EQ(blockOn(reader.identity(repo.path(), GitScope::global)), (GitIdentity{"Test User", "test@example.com"}));
  // Reading the repository's scope does not fall back to the global one: the name and address
  // found just above are not reported here.
  EXPECT_EQ(blockOn(reader.identity(repo.path(), GitScope::repo)), GitIdentity{});
  // An absent field is left unwritten, so the address stays unset in the repository. The name
  // starts with a dash to show that it is stored as a value and not taken for an option.
  blockOn(reader.setIdentity(GitIdentity{"-x Local", std::nullopt}, repo.path(), GitScope::repo));
  EXPECT_EQ(blockOn(reader.identity(repo.path(), GitScope::repo)), (GitIdentity{"-x Local", std::nullopt}));
  // The effective identity is put together field by field: the name from the repository, the
  // address still from the global scope.
  EXPECT_EQ(blockOn(reader.effectiveIdentity(repo.path())), (GitIdentity{"-x Local", "test@example.com"}));
  blockOn(reader.setIdentity(GitIdentity{}, repo.path(), GitScope::repo));
  test::TempDir plain;
  EXPECT_EQ(blockOn(reader.identity(plain.path(), GitScope::repo)), GitIdentity{});
}

TEST(ConfigValues, TrimmedAndNoneWhenUnsetOrUnreachable) {
  EXPECT_EQ(blockOn(reader.globalConfigValue("init.defaultBranch")), "main");
  EXPECT_EQ(blockOn(reader.globalConfigValue("brantic.unset")), std::nullopt);
  blockOn(reader.setGlobalConfig("brantic.padded", "  value \n"));
  blockOn(reader.setGlobalConfig("brantic.blank", "   "));
  // Values are trimmed when read: "  value \n" comes back as "value", and one of spaces alone
  // counts as unset.
  EXPECT_EQ(blockOn(reader.globalConfigValue("brantic.padded")), "value");
  EXPECT_EQ(blockOn(reader.globalConfigValue("brantic.blank")), std::nullopt);
  EXPECT_EQ(blockOn(reader.effectiveConfigValue("user.email")), "test@example.com");
  // A git that can't be started gives no value here instead of an error, unlike the runner's own
  // calls, which fail.
  const GitService absent(GitRunner({}, "/nonexistent/git"));
  EXPECT_EQ(blockOn(absent.globalConfigValue("init.defaultBranch")), std::nullopt);
}

}  // namespace
}  // namespace quor
