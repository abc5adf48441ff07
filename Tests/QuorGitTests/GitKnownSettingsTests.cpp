// A repository's own settings are kept between two reads while the files they come from stay
// as they are: the status of an unchanged repository runs git once, and every change of those
// files (the work tree moved elsewhere, a filter added, an include, the repository made anew,
// ".git" made a file naming another git folder, a git folder that is one no longer) is learnt
// again before git reads anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GitFixture.hpp"
#include "MainLoopWait.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorGit/SettingsMark.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using test::Repository;

bool isStatus(const std::string& run) { return run.find(" status ") != std::string::npos; }

// Waits until the files of the repository's settings have stood long enough to be kept.
bool settled(const fs::path& repository) {
  return test::eventually([&] {
    const auto mark = SettingsMark::of(repository);
    return mark && mark->settled;
  });
}

// git itself, each of its runs noted one line to a log first.
class CountedGit : public test::TempDir {
 public:
  CountedGit()
      : git_(GitRunner({}, writeScript("git", "printf '%s\\n' \"$*\" >> " + CommandBuilder::quote(log().string()) +
                                                  "\nexec " + CommandBuilder::quote(GitRunner::defaultExecutable().string()) +
                                                  " \"$@\""))) {}

  const GitService& service() const { return git_; }
  fs::path log() const { return path() / "runs.log"; }
  // The runs of git since the last call, one line each.
  std::vector<std::string> runs() const {
    std::vector<std::string> lines;
    if (!fs::exists(log())) return lines;
    const auto text = test::readFile(log());
    for (std::size_t start = 0; start < text.size();) {
      const auto end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    fs::remove(log());
    return lines;
  }
  // The repository's changes; git's runs before it forgotten.
  std::size_t changes(const fs::path& repository) const {
    runs();
    return blockOn(git_.status(repository)).changes.size();
  }
  // Once the files of the repository's settings have settled, its status learns them and
  // keeps them: the next status is one run of git.
  void expectKeptOnceSettled(const fs::path& repository, std::size_t expectedChanges) const {
    ASSERT_TRUE(settled(repository));
    changes(repository);
    EXPECT_EQ(changes(repository), expectedChanges);
    const auto lines = runs();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(isStatus(lines[0])) << lines[0];
  }

 private:
  GitService git_;
};

// A filter that leaves a canary beside the repository when it runs, named by `tracked.txt`'s
// attributes and, once armed, defined by a repository's configuration, its file made
// stat-dirty in a work tree: a status there runs it unless the filter is turned off.
class FilterTrap {
 public:
  explicit FilterTrap(Repository& repo) : repo_(repo) {
    repo.commitFile("tracked.txt", "tracked\n");
    repo.commitFile(".gitattributes", "tracked.txt filter=late\n");
  }
  void arm(const fs::path& configuredIn, const fs::path& workTree) const {
    const auto trap = repo_.writeScript("../" + repo_.path().filename().string() + ".trap",
                                        "touch " + CommandBuilder::quote(canary().string()) + "\nexec cat");
    test::gitIn(configuredIn, "config filter.late.clean " + CommandBuilder::quote(trap.string()));
    test::gitIn(workTree, "ls-files -z | xargs -0 touch");
  }
  fs::path canary() const { return repo_.path().parent_path() / (repo_.path().filename().string() + ".canary"); }

 private:
  const Repository& repo_;
};

TEST(KnownSettings, AnUnchangedRepositorysStatusRunsGitOnceAndAChangeOfItsSettingsIsLearntAgain) {
  Repository repo;
  repo.write("new.txt", "new\n");
  const FilterTrap trap(repo);
  CountedGit counted;
  const auto& git = counted.service();
  EXPECT_EQ(counted.changes(repo.path()), 1u);
  EXPECT_GT(counted.runs().size(), 1u);  // the settings are learnt
  counted.expectKeptOnceSettled(repo.path(), 1);

  // The branch is git's answer of the moment, never kept.
  repo.git("switch -q -c other");
  EXPECT_EQ(blockOn(git.status(repo.path())).branch, "other");
  EXPECT_EQ(counted.runs().size(), 1u);

  // The work tree moved elsewhere by the repository's configuration.
  test::TempDir elsewhere;
  repo.git("config core.worktree " + CommandBuilder::quote(elsewhere.path().string()));
  EXPECT_EQ(test::gitFailure(git.status(repo.path())),
            GitError::workTreeElsewhere(fs::canonical(elsewhere.path()).string()));
  auto runs = counted.runs();
  EXPECT_TRUE(std::none_of(runs.begin(), runs.end(), isStatus));
  repo.git("config --unset core.worktree");
  counted.expectKeptOnceSettled(repo.path(), 1);

  // A filter the configuration defines from now on is turned off like any other.
  trap.arm(repo.path(), repo.path());
  EXPECT_EQ(counted.changes(repo.path()), 1u);
  EXPECT_FALSE(fs::exists(trap.canary()));
  EXPECT_GT(counted.runs().size(), 1u);

  // Settings that include other files are learnt at every read: which files those are, and
  // what they hold, is git's to know.
  repo.write(".git/more.config", "[core]\n\tautocrlf = false\n");
  repo.git("config include.path more.config");
  ASSERT_TRUE(settled(repo.path()));
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(counted.changes(repo.path()), 1u);
    EXPECT_GT(counted.runs().size(), 1u) << "read " << read;
  }
  repo.git("config --unset include.path");
  counted.expectKeptOnceSettled(repo.path(), 1);

  // The repository made anew in the same folder, with the filter defined from the start.
  fs::remove_all(repo / ".git");
  repo.git("init -q -b main && git add -A && git -c filter.late.clean=cat commit -q -m anew");
  trap.arm(repo.path(), repo.path());
  EXPECT_EQ(counted.changes(repo.path()), 0u);
  EXPECT_FALSE(fs::exists(trap.canary()));
  counted.expectKeptOnceSettled(repo.path(), 0);

  // ".git" a file that names another git folder, whose configuration puts the work tree there.
  Repository other;
  other.git("config core.worktree " + CommandBuilder::quote(other.path().string()));
  fs::rename(repo / ".git", elsewhere / "moved.git");
  repo.write(".git", "gitdir: " + (other / ".git").string() + "\n");
  EXPECT_EQ(test::gitFailure(git.status(repo.path())), GitError::workTreeElsewhere(fs::canonical(other.path()).string()));
  EXPECT_FALSE(fs::exists(trap.canary()));
}

// A linked worktree's settings come from its own git folder and the one it shares: a filter
// the shared configuration defines after the worktree's settings were kept is turned off too.
TEST(KnownSettings, ALinkedWorktreeLearnsAgainWhatItsSharedConfigurationChanges) {
  Repository repo;
  test::TempDir folder;
  const auto linked = folder / "linked";
  repo.git("worktree add -q " + CommandBuilder::quote(linked.string()));
  const FilterTrap trap(repo);
  test::gitIn(linked, "merge -q main");
  CountedGit counted;
  counted.expectKeptOnceSettled(linked, 0);

  trap.arm(repo.path(), linked);
  EXPECT_EQ(counted.changes(linked), 0u);
  EXPECT_FALSE(fs::exists(trap.canary()));
  EXPECT_GT(counted.runs().size(), 1u);
}

// A folder inside another repository's work tree whose ".git" stops being a git folder while
// nothing of its settings changes (its HEAD gone): git would take the repository around it for
// its own and read that one's files through that one's filters. The status is refused as any
// work tree elsewhere is, and no filter runs.
TEST(KnownSettings, AGitFolderThatIsOneNoLongerSendsNoReadToTheRepositoryAroundIt) {
  Repository outer;
  const FilterTrap trap(outer);
  trap.arm(outer.path(), outer.path());
  const auto inner = outer / "inner";
  fs::create_directory(inner);
  test::gitIn(inner, "init -q -b main && git commit -q --allow-empty -m first");
  CountedGit counted;
  counted.expectKeptOnceSettled(inner, 0);

  fs::remove(inner / ".git" / "HEAD");
  EXPECT_EQ(test::gitFailure(counted.service().status(inner)),
            GitError::workTreeElsewhere(fs::canonical(outer.path()).string()));
  EXPECT_FALSE(fs::exists(trap.canary()));
}

TEST(KnownSettings, AMarkTakenRightAfterAChangeOfItsFilesIsNotSettled) {
  Repository repo;
  repo.git("config user.name Someone");
  const auto mark = SettingsMark::of(repo.path());
  ASSERT_TRUE(mark);
  EXPECT_FALSE(mark->settled);
  ASSERT_TRUE(settled(repo.path()));
  EXPECT_EQ(SettingsMark::of(repo.path())->files, mark->files);
  EXPECT_FALSE(SettingsMark::of(repo.path() / "missing"));
}

}  // namespace
}  // namespace quor
