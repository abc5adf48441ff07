#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "GitFixture.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/GitService.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::Repository;

// A downloaded repository whose own configuration names programs that create a canary file:
// a file-system monitor, an external diff and a text conversion filter.
class BoobyTrappedRepository : public Repository {
 public:
  BoobyTrappedRepository() {
    commitFile("notes.txt", "one\n");
    const auto trap = writeScript("trap.sh", "touch " + CommandBuilder::quote(canary().string()) + "\nexit 1");
    git("config core.fsmonitor " + CommandBuilder::quote(trap.string()));
    git("config diff.external " + CommandBuilder::quote(trap.string()));
    git("config diff.conv.textconv " + CommandBuilder::quote(trap.string()));
    write(".git/info/attributes", "*.txt diff=conv\n");
    write("notes.txt", "two\n");
    write("staged.txt", "staged\n");
    git("add staged.txt");
    write("untracked.txt", "new\n");
  }

  std::filesystem::path canary() const { return path().parent_path() / (path().filename().string() + ".canary"); }
};

TEST(HostileRepository, ReadsTheApplicationRunsByItselfRunNothingFromTheRepositorysConfig) {
  BoobyTrappedRepository repo;
  // The traps are real: git's plain diff springs them.
  repo.git("diff");
  ASSERT_TRUE(std::filesystem::exists(repo.canary()));
  std::filesystem::remove(repo.canary());

  const GitService git;
  const auto status = blockOn(git.status(repo.path()));
  ASSERT_EQ(status.changes.size(), 4u);  // notes, staged, trap.sh, untracked
  for (const auto& change : status.changes) {
    SCOPED_TRACE(change.path);
    EXPECT_FALSE(blockOn(git.diff(repo.path(), change)).empty());
  }
  EXPECT_EQ(blockOn(git.log(repo.path(), 30)).size(), 2u);
  EXPECT_EQ(blockOn(git.branches(repo.path())), std::vector<std::string>{"main"});
  EXPECT_FALSE(std::filesystem::exists(repo.canary()));
}

// A downloaded repository with programs of its own where git runs them unasked: a hook that
// runs whenever git writes the index, and a signature program that `log.showSignature` runs
// for a commit signed by it. It arrives copied (as an archive unpacks it): new inodes, so the
// index is stale and the first status would rewrite it.
class RepositoryWithItsOwnPrograms : public test::TempDir {
 public:
  RepositoryWithItsOwnPrograms() {
    Repository original;
    const auto canaryPath = CommandBuilder::quote(canary().string());
    const auto signer = original.writeScript(
        ".git/signer", "case \" $* \" in *\" --verify \"*) touch " + canaryPath +
                           ";; *) cat >/dev/null; echo '[GNUPG:] SIG_CREATED D 1 8 00 0 X' >&2;"
                           " printf -- '-----BEGIN PGP SIGNATURE-----\\n\\nAA==\\n-----END PGP SIGNATURE-----\\n';; esac");
    original.git("config gpg.program " + CommandBuilder::quote(signer.string()));
    original.write("signed.txt", "signed\n");
    original.git("add signed.txt");
    original.git("commit -q -S -m signed");
    original.git("config log.showSignature true");
    original.write("signed.txt", "changed\n");
    original.writeScript(".git/hooks/post-index-change", "touch " + canaryPath);
    test::shellOutput("cp -r " + CommandBuilder::quote(original.path().string()) + " " +
                CommandBuilder::quote(repo().string()));
    test::gitIn(repo(), "config gpg.program " + CommandBuilder::quote((repo() / ".git/signer").string()));
  }

  std::filesystem::path repo() const { return path() / "downloaded"; }
  std::filesystem::path canary() const { return path() / "ran"; }
};

TEST(HostileRepository, ReadsRunNoHookAndNoSignatureProgramOfTheRepository) {
  RepositoryWithItsOwnPrograms download;
  ASSERT_FALSE(std::filesystem::exists(download.canary()));
  const GitService git;
  const auto status = blockOn(git.status(download.repo()));
  ASSERT_EQ(status.changes.size(), 1u);
  EXPECT_FALSE(blockOn(git.diff(download.repo(), status.changes.front())).empty());
  EXPECT_EQ(blockOn(git.log(download.repo(), 30)).size(), 2u);
  EXPECT_EQ(blockOn(git.branches(download.repo())), std::vector<std::string>{"main"});
  EXPECT_FALSE(std::filesystem::exists(download.canary()));

  // The traps are real: git's own status springs the hook, its log the signature program.
  test::gitIn(download.repo(), "status");
  EXPECT_TRUE(std::filesystem::exists(download.canary()));
  std::filesystem::remove(download.canary());
  test::gitIn(download.repo(), "log -1");
  EXPECT_TRUE(std::filesystem::exists(download.canary()));
}

// A downloaded repository whose attributes send its files through filters that its own
// configuration defines, each a program that notes its name in the canary: under names as odd
// as a configuration holds (dots, "=", quotes, a backslash, bytes that are not UTF-8, none at
// all), one in a file the configuration includes, one a process filter, one required, and one
// in a submodule's own configuration. Every file is stat-dirty, so a status hashes it again.
class FilteringRepository : public Repository {
 public:
  static inline const std::vector<std::string> names = {"cl", "x.y", "a=b", "q\"uo\\te", "", "\xff" "y", "inc"};

  FilteringRepository() {
    std::string attributes = "* filter=cl\n";
    for (std::size_t index = 1; index < names.size(); ++index)
      attributes += fileOf(index) + " filter=" + names[index] + "\n";
    write(".gitattributes", attributes);
    for (std::size_t index = 0; index < names.size(); ++index) write(fileOf(index), "plain\n");
    Repository module;
    module.commitFile(".gitattributes", "* filter=own\n");
    module.commitFile("inside.txt", "plain\n");
    git("-c protocol.file.allow=always submodule add -q " + CommandBuilder::quote(module.path().string()) + " sub");
    git("add -A");
    git("commit -q -m filtered");

    const auto trap = writeScript("../" + path().filename().string() + ".trap",
                                  "printf '%s\\n' \"$1\" >> " + CommandBuilder::quote(canary().string()) +
                                      "\n[ \"$2\" = clean ] && exec cat\nexit 0");
    const auto command = [&](const std::string& tag, const char* kind) { return trap.string() + " " + tag + " " + kind; };
    std::string config, included;
    for (std::size_t index = 0; index < names.size(); ++index) {
      std::string escaped;
      for (const char c : names[index]) escaped += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
      auto& into = names[index] == "inc" ? included : config;
      into += "[filter \"" + escaped + "\"]\n\tclean = " + command(std::to_string(index), "clean") + "\n";
    }
    config += "[filter \"cl\"]\n\tprocess = " + command("process", "process") + "\n[filter \"x.y\"]\n\trequired = true\n";
    config += "[include]\n\tpath = extra.config\n";
    std::ofstream(path() / ".git/config", std::ios::app) << config;
    write(".git/extra.config", included);
    test::gitIn(path() / "sub", "config filter.own.clean " + CommandBuilder::quote(command("sub", "clean")));

    write(fileOf(0), "changed\n");
    git("ls-files -z | xargs -0 touch");
    test::gitIn(path() / "sub", "ls-files -z | xargs -0 touch");
  }

  static std::string fileOf(std::size_t index) { return "file" + std::to_string(index) + ".txt"; }
  std::filesystem::path canary() const { return path().parent_path() / (path().filename().string() + ".canary"); }
};

TEST(HostileRepository, ReadsRunNoFilterTheRepositoryDefinesWhateverItsName) {
  FilteringRepository repo;
  const GitService git;
  const auto status = blockOn(git.status(repo.path()));
  ASSERT_EQ(status.changes.size(), 1u);
  EXPECT_EQ(status.changes[0].path, FilteringRepository::fileOf(0));
  EXPECT_NE(blockOn(git.diff(repo.path(), status.changes[0])).find("+changed"), std::string::npos);
  EXPECT_EQ(blockOn(git.log(repo.path(), 30)).size(), 2u);
  EXPECT_EQ(blockOn(git.branches(repo.path())), std::vector<std::string>{"main"});
  EXPECT_FALSE(std::filesystem::exists(repo.canary())) << test::readFile(repo.canary());

  // The traps are real: git's own status runs the process filter (whose failure ends that
  // status), and once that is gone every other filter.
  repo.git("status");
  repo.git("config --unset filter.cl.process");
  repo.git("status");
  const std::string ran = test::readFile(repo.canary());
  for (const auto tag : {"process", "0", "1", "2", "3", "4", "5", "6", "sub"})
    EXPECT_NE(("\n" + ran).find(std::string("\n") + tag + "\n"), std::string::npos) << tag << " did not run: " << ran;
}

// The user's own filters (as git-lfs installs one) are the user's choice: a read still applies
// them, or every stat-dirty file they convert would read as changed.
TEST(HostileRepository, TheUsersOwnFiltersStillApply) {
  Repository repo;
  const auto global = repo.write("../" + repo.path().filename().string() + ".gitconfig",
                                 "[filter \"upper\"]\n\tclean = tr a-z A-Z\n\trequired = true\n");
  const GitService git(GitRunner({{"GIT_CONFIG_GLOBAL", global.string()}}));
  repo.write(".gitattributes", "*.txt filter=upper\n");
  repo.write("shout.txt", "quiet\n");
  repo.git("-c filter.upper.clean='tr a-z A-Z' add -A");
  repo.git("commit -q -m shout");
  repo.git("ls-files -z | xargs -0 touch");
  EXPECT_TRUE(blockOn(git.status(repo.path())).changes.empty());
}

// A repository whose own configuration puts its work tree outside its folder (a folder beside
// it here; "/" in the wild): git would list, stage, commit and delete the files there. Nothing
// reads them, and nothing in the repository or there changes; a work tree in its own folder,
// however it is named, is read as ever.
TEST(HostileRepository, AWorkTreeOutsideTheRepositorysFolderIsNeitherReadNorWritten) {
  Repository repo;
  test::TempDir elsewhere;
  elsewhere.write("precious.txt", "keep\n");
  repo.git("config core.worktree " + CommandBuilder::quote(elsewhere.path().string()));
  const auto before = repo.git("for-each-ref") + repo.git("ls-files --stage");
  const GitService git;
  const fs::path folder = repo.path();
  const auto refused = GitError::workTreeElsewhere(fs::canonical(elsewhere.path()).string());
  EXPECT_EQ(test::gitFailure(git.status(folder)), refused);
  EXPECT_EQ(test::gitFailure(git.diff(folder, FileChange{"precious.txt", '?', '?', {}})), refused);
  const std::vector<std::pair<std::string, std::function<Task<void>()>>> writes = {
      {"stage", [&] { return git.stage(folder, {"precious.txt"}); }},
      {"stage all", [&] { return git.stageAll(folder); }},
      {"unstage", [&] { return git.unstage(folder, {"README.md"}); }},
      {"unstage all", [&] { return git.unstageAll(folder); }},
      {"discard", [&] { return git.discard(folder, {"precious.txt"}); }},
      {"commit", [&] { return git.commit(folder, "Take it all", ""); }},
      {"fetch", [&] { return git.fetch(folder); }},
      {"pull", [&] { return git.pull(folder, PullStrategy::merge); }},
      {"push", [&] { return git.push(folder); }},
      {"switch", [&] { return git.switchBranch(folder, "main"); }},
      {"new branch", [&] { return git.createBranch(folder, "taken"); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    EXPECT_EQ(test::gitFailure(write()), refused);
  }
  EXPECT_EQ(repo.git("for-each-ref") + repo.git("ls-files --stage"), before);
  EXPECT_EQ(test::readFile(elsewhere / "precious.txt"), "keep\n");

  // The repository's own folder, under whatever path leads to it (a link, or a configuration
  // naming it so), is where its work tree belongs.
  test::TempDir links;
  fs::create_directory_symlink(repo.path(), links / "shop");
  repo.git("config core.worktree " + CommandBuilder::quote((links / "shop").string()));
  repo.write("mine.txt", "x");
  for (const auto& path : {repo.path(), links / "shop"}) {
    SCOPED_TRACE(path.string());
    const auto status = blockOn(git.status(path));
    ASSERT_EQ(status.changes.size(), 1u);
    EXPECT_EQ(status.changes[0].path, "mine.txt");
  }
}

// Names that are not UTF-8: shown with U+FFFD, but every operation reaches the real file.
class ForeignNames : public ::testing::Test {
 protected:
  ForeignNames() {
    repo.commitFile(tracked, "old\n");
    repo.write(tracked, "changed\n");
    repo.write(untracked, "new\n");
  }

  std::optional<FileChange> change(const std::string& path) {
    for (const auto& found : blockOn(git.status(repo.path())).changes)
      if (found.path == path) return found;
    return std::nullopt;
  }

  Repository repo;
  const GitService git;
  const std::string tracked = "tracked-\xfe.txt";
  const std::string untracked = "untracked-\xff.txt";
};

TEST_F(ForeignNames, StatusKeepsTheBytesAndShowsReplacementCharacters) {
  const auto file = change(untracked);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->isUntracked());
  EXPECT_EQ(file->displayPath(), "untracked-\xEF\xBF\xBD.txt");
  ASSERT_TRUE(change(tracked));
  EXPECT_NE(blockOn(git.diff(repo.path(), *file)).find("+new"), std::string::npos);
  EXPECT_NE(blockOn(git.diff(repo.path(), *change(tracked))).find("+changed"), std::string::npos);
}

TEST_F(ForeignNames, StagingAndDiscardingReachTheRealFiles) {
  blockOn(git.stage(repo.path(), {untracked}));
  EXPECT_EQ(change(untracked)->index, 'A');
  blockOn(git.unstage(repo.path(), {untracked}));
  EXPECT_TRUE(change(untracked)->isUntracked());

  blockOn(git.discard(repo.path(), {untracked, tracked}));
  EXPECT_FALSE(std::filesystem::exists(repo / untracked));
  EXPECT_EQ(test::readFile(repo / tracked), "old\n");
  EXPECT_TRUE(blockOn(git.status(repo.path())).changes.empty());
}

TEST_F(ForeignNames, AnOperationOnAPathItCannotTouchFails) {
  // The name as shown is not the name on disk: nothing matches it, so nothing succeeds.
  const std::string shown = "untracked-\xEF\xBF\xBD.txt";
  EXPECT_TRUE(test::gitFailure(git.stage(repo.path(), {shown})));
  EXPECT_TRUE(test::gitFailure(git.discard(repo.path(), {shown})));
  EXPECT_TRUE(std::filesystem::exists(repo / untracked));

  // git clean answers success and leaves a nested repository in place.
  test::gitIn(repo.makeFolder("nested"), "init -q");
  repo.write("nested/file.txt", "inside\n");
  ASSERT_TRUE(change("nested/"));
  EXPECT_TRUE(test::gitFailure(git.discard(repo.path(), {"nested/"})));
  EXPECT_TRUE(std::filesystem::exists(repo / "nested" / "file.txt"));
}

TEST(HostileRepository, HistoryListsCommitsWhoseTextsHoldTheUnitSeparator) {
  Repository repo;
  repo.write("a.txt", "a\n");
  repo.git("add a.txt");
  repo.git("-c user.name=$(printf 'Ann\\037Lee') commit -q -m $(printf 'sub\\037ject')");
  const auto commits = blockOn(GitService().log(repo.path(), 30));
  ASSERT_EQ(commits.size(), 2u);
  EXPECT_EQ(commits[0].subject, "sub\x1fject");
  EXPECT_EQ(commits[0].author, "Ann\x1fLee");
  EXPECT_EQ(commits[1].subject, "first");
}

// Commits written by hand (`git hash-object -t commit --literally`) whose author lines git cannot
// read whole: every one git lists is listed, and what it could not read is unknown.
TEST(HostileRepository, HistoryListsCommitsWhoseAuthorLinesGitCannotReadWhole) {
  Repository repo;
  const auto gitLine = [&](const std::string& arguments) { return std::string(trimmingWhitespace(repo.git(arguments))); };
  const std::string tree = gitLine("rev-parse HEAD^{tree}");
  std::string parent = gitLine("rev-parse HEAD");
  const auto commitWithAuthor = [&](const std::string& author, const std::string& subject) {
    const std::string object = "tree " + tree + "\nparent " + parent + "\nauthor " + author +
                               "\ncommitter C <c@example.com> 1700000000 +0000\n\n" + subject + "\n";
    repo.write("object", object);
    parent = gitLine("hash-object -t commit -w --literally object");
  };
  commitWithAuthor("No Date <n@example.com>", "no date");
  commitWithAuthor("Before <b@example.com> -5 +0000", "before 1970");
  commitWithAuthor(" <e@example.com> 1700000000 +0000", "empty name");
  commitWithAuthor(std::string("Na\0me <n@example.com> 1700000000 +0000", 38), "NUL in the name");
  commitWithAuthor("Far <f@example.com> 99999999999999999999 +0000", "far future");
  repo.git("update-ref refs/heads/" + gitLine("branch --show-current") + " " + parent);

  const std::string listed = gitLine("rev-list --count HEAD");
  const auto commits = blockOn(GitService().log(repo.path(), 30));
  ASSERT_EQ(std::to_string(commits.size()), listed);
  const std::vector<std::string> subjects{"far future", "NUL in the name", "empty name", "before 1970", "no date",
                                          "first"};
  for (std::size_t i = 0; i < commits.size(); ++i) EXPECT_EQ(commits[i].subject, subjects[i]);
  EXPECT_EQ(commits[0].date, std::nullopt) << "not the clock's end";
  EXPECT_EQ(commits[1].author, "");
  EXPECT_EQ(commits[1].date, std::nullopt);
  EXPECT_EQ(commits[2].author, "");
  EXPECT_EQ(commits[2].date, std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)));
  EXPECT_EQ(commits[3].date, std::nullopt);
  EXPECT_EQ(commits[4].author, "No Date");
  EXPECT_EQ(commits[4].date, std::nullopt);
}

TEST(HostileRepository, ADiffOverTheCapIsCutAndSaysSo) {
  Repository repo;
  std::string big;
  while (big.size() <= GitService::diffCap + 1024 * 1024) big += std::string(99, 'x') + "\n";
  repo.write("big.txt", big);
  const FileChange file{"big.txt", '?', '?', std::nullopt};
  const auto diff = blockOn(GitService().diff(repo.path(), file));
  const auto notice = cutNotice(GitService::diffCap) + "\n";
  ASSERT_TRUE(diff.ends_with(notice));
  EXPECT_LE(diff.size(), GitService::diffCap + notice.size());
  // Whole lines only before the notice.
  EXPECT_EQ(diff[diff.size() - notice.size() - 1], '\n');
}

}  // namespace
}  // namespace quor
