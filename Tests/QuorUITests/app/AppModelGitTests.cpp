// Git identity and default branch, adding projects and quick git: real git over repositories
// and a global configuration in temporary folders (the test main points GIT_CONFIG_GLOBAL and
// HOME there).
#include <atomic>
#include <cstdlib>

#include "AppModelFixture.hpp"
#include "QuorGit/GitError.hpp"
#include "QuorGit/ProjectCreator.hpp"

namespace quor::test {
namespace {

// Gives each test a global git configuration of its own, reached through GIT_CONFIG_GLOBAL by the
// model's git and by the test's shell commands alike. The tests that commit write a user name and
// email first.
class GitTests : public AppModelFixture {
 protected:
  TempDir config;
  // Read as the fixture is built, before SetUp replaces the variable, so it holds the value to put
  // back. The variable must already be set, since a std::string can't be built from a null
  // pointer.
  std::string oldConfig = getenv("GIT_CONFIG_GLOBAL");

  void SetUp() override { setenv("GIT_CONFIG_GLOBAL", (config / "gitconfig").c_str(), 1); }
  // Runs before the fixture's destructor stops the model's services, so those last steps already
  // see the old configuration.
  void TearDown() override { setenv("GIT_CONFIG_GLOBAL", oldConfig.c_str(), 1); }

  void writeConfig(const std::string& text) { config.write("gitconfig", text); }
};

TEST_F(GitTests, TheIdentityNeedsNameAndEmailAndTheDefaultBranchFollowsGit) {
  makeModel();
  writeConfig("[user]\n\tname = Ada\n");
  blockOn(model->refreshGitIdentity());
  EXPECT_FALSE(model->gitIdentitySet.get());
  writeConfig("[user]\n\tname = Ada\n\temail = ada@example.com\n[init]\n\tdefaultBranch = trunk\n");
  blockOn(model->refreshGitIdentity());
  EXPECT_TRUE(model->gitIdentitySet.get());
  EXPECT_EQ(model->currentSettings().defaultBranch, "trunk");
  // A second store over the same file shows that the branch taken from git was saved, not just
  // held in memory.
  EXPECT_EQ(SettingsStore(support / "settings.json").settings().get().defaultBranch, "trunk");
  auto snapshot = blockOn(model->loadGitSettings());
  EXPECT_EQ(snapshot, (GitSettingsSnapshot{"Ada", "ada@example.com", "trunk", std::nullopt}));
}

// A global default branch git refuses for a new repository stays out of the settings, so every
// project created keeps a branch git takes.
TEST_F(GitTests, ADefaultBranchGitRefusesIsNotTaken) {
  makeModel();
  // Each name breaks one of git's rules for branch names: a space, a leading dash, two dots in a
  // row, the ending ".lock". The setting stays "main" through all four passes.
  for (std::string refused : {"my branch", "-x", "a..b", "topic.lock"}) {
    writeConfig("[init]\n\tdefaultBranch = \"" + refused + "\"\n");
    blockOn(model->refreshGitIdentity());
    EXPECT_EQ(model->currentSettings().defaultBranch, "main") << refused;
  }
  // The global configuration still names topic.lock here, so the repository can only start on main
  // if the model hands git a branch itself. symbolic-ref reads the name from HEAD even before a
  // first commit.
  const auto folder = blockOn(model->createProject("fresh", root.path(), true));
  EXPECT_EQ(shellOutput("git -C '" + folder.string() + "' symbolic-ref --short HEAD"), "main\n");
}

TEST_F(GitTests, SavingTheIdentityAndABranchWritesTheGlobalConfiguration) {
  writeConfig("");
  makeModel();
  blockOn(model->saveGitIdentity("Grace Hopper", "grace@example.com"));
  EXPECT_TRUE(model->gitIdentitySet.get());
  blockOn(model->saveDefaultBranch("  feature/login \n"));
  EXPECT_EQ(model->currentSettings().defaultBranch, "feature/login");
  EXPECT_EQ(shellOutput("git config --global --get init.defaultBranch"), "feature/login\n");
  // Trimmed as the name above was, the last one is empty. Each throws and leaves the saved branch
  // in the settings.
  for (std::string bad : {"-x", "two words", " \n "}) {
    EXPECT_THROW(blockOn(model->saveDefaultBranch(bad)), ProjectCreationError) << bad;
    EXPECT_EQ(model->currentSettings().defaultBranch, "feature/login");
  }
}

TEST_F(GitTests, AnAddedFolderOpensOnItsOwnPageAndIsAnnounced) {
  writeConfig("[user]\n\tname = Ada\n\temail = ada@example.com\n");
  makeModel();
  model->settings().settings().modify([](AppSettings& settings) { settings.notificationsEnabled = true; });
  // Set to another tab first, so that finding the overview below proves that adding a folder
  // switches to it.
  model->detailTab.set(DetailTab::git);
  auto folder = blockOn(model->createProject("notes", root.path(), true));
  EXPECT_TRUE(std::filesystem::exists(folder / ".git"));
  EXPECT_EQ(model->page.get(), AppPage::folder(folder.string()));
  EXPECT_EQ(model->detailTab.get(), DetailTab::overview);
  ASSERT_TRUE(eventually([&] { return !notifier->posted.empty(); }));
  EXPECT_EQ(notifier->posted[0].projectID, folder.string());
  EXPECT_THROW(blockOn(model->createProject("notes", root.path(), false)), ProjectCreationError);
}

TEST_F(GitTests, ACloneThroughALinkedParentOpensItsProjectFoundByTheResolvedPath) {
  writeConfig("[user]\n\tname = Ada\n\temail = ada@example.com\n");
  TempDir elsewhere;
  auto source = elsewhere.makeFolder("source");
  elsewhere.write("source/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
  // A clone takes over commits, not loose files: without this one package.json wouldn't arrive and
  // the clone wouldn't be found as a project.
  gitQuietly(source, "init -q && git add -A && git commit -qm first");
  std::filesystem::create_symlink(root.path(), elsewhere / "link");
  makeModel();
  std::atomic<int> lines = 0;
  auto folder = blockOn(model->cloneProject(source.string(), "site", elsewhere / "link", [&](const std::string&) { ++lines; }));
  EXPECT_EQ(folder, elsewhere / "link" / "site");
  // The call returns the path as it was asked for, through the link, but the page carries the
  // project's id, which is the path under root. The two differ as text though they name one
  // folder.
  EXPECT_EQ(model->page.get(), AppPage::project((root / "site").string()));
}

TEST_F(GitTests, QuickGitReportsEachFailingRepositoryAndSucceedsOtherwise) {
  writeConfig("[user]\n\tname = Ada\n\temail = ada@example.com\n[init]\n\tdefaultBranch = main\n");
  auto web = root.makeFolder("web");
  root.write("web/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
  gitQuietly(web, "init -q && git add -A && git commit -qm first");
  root.makeFolder("plain/node_modules");
  root.write("plain/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
  makeModel();
  scan();
  // web has no remote: the fetch still counts as done, while the pull below has nothing to pull
  // from and fails.
  auto report = blockOn(model->quickGit(QuickGitAction::fetch, projectNamed("web")));
  EXPECT_EQ(report, (QuickGitReport{true, "Fetched web."}));
  EXPECT_EQ(model->statusMessage.get()->text, "Fetched web.");
  report = blockOn(model->quickGit(QuickGitAction::pull, projectNamed("web")));
  EXPECT_FALSE(report.success);
  EXPECT_TRUE(report.message.starts_with("web: ")) << report.message;
  EXPECT_TRUE(model->statusMessage.get()->isError);
  EXPECT_EQ(blockOn(model->quickGit(QuickGitAction::push, projectNamed("plain"))),
            (QuickGitReport{false, "plain isn't a git repository."}));
  EXPECT_FALSE(model->isGitBusy(projectNamed("web")));
  model->dismissStatusMessage();
  EXPECT_FALSE(model->statusMessage.get());
}

}  // namespace
}  // namespace quor::test
