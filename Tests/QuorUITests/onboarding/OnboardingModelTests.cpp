// The walkthrough's model over a real application model: paging rules, the project count of
// the chosen folder, the load of the stored name and git identity, and what Finish and Skip
// write.
#include <gtest/gtest.h>

#include "QuorKit/Async.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorUI/onboarding/OnboardingModel.hpp"
#include "QuorUITests/onboarding/OnboardingTestSupport.hpp"

namespace quor::test {
namespace {

// Gives each test a git configuration of its own, so that reading or writing the global identity
// stays away from the machine's. The application model is not built in SetUp, which lets a test
// lay out project files or write the git identity first.
class WalkthroughModelTest : public AppModelFixture {
 protected:
  // A git configuration of this test's own, with no identity in it.
  void SetUp() override { useOwnGitConfig(support, ""); }

  // Builds the application model only if the test has not done so already, then returns a new
  // walkthrough over it. A test that needs to change settings beforehand calls makeModel() itself
  // and keeps that model.
  std::shared_ptr<OnboardingModel> walkthrough() {
    if (!model) makeModel();
    return OnboardingModel::make(*model);
  }

};

TEST_F(WalkthroughModelTest, PagesMoveOnOnlyWhenTheirEntryIsUsable) {
  auto ob = walkthrough();
  EXPECT_TRUE(ob->isFirst());
  EXPECT_DOUBLE_EQ(ob->progress(), 0);
  // Going back from the first page does nothing.
  ob->back();
  EXPECT_EQ(ob->step.get(), OnboardingStep::welcome);
  ob->next();
  ASSERT_EQ(ob->step.get(), OnboardingStep::name);

  struct Case {
    std::string name;
    bool canAdvance;
  };
  // Blanks, including the no-break space and the em space, do not make a name. A lone line break
  // does count here, unlike in the new-folder form, which trims it away.
  const std::vector<Case> names{
      {"", false}, {" \t ", false}, {"\u00a0\u2003", false}, {"\n", true}, {" Ada ", true}};
  for (const auto& c : names) {
    ob->name.set(c.name);
    EXPECT_EQ(ob->canAdvance(), c.canAdvance) << c.name;
  }
  ob->name.set("  ");
  // next() applies the same rule as canAdvance() itself, so a caller that does not disable its
  // button still cannot pass a page with an unusable entry.
  ob->next();
  EXPECT_EQ(ob->step.get(), OnboardingStep::name);
  ob->name.set("Ada");
  ob->next();
  ASSERT_EQ(ob->step.get(), OnboardingStep::projects);

  ob->folder.set(root / "missing");
  EXPECT_FALSE(ob->canAdvance());
  ob->folder.set(root.write("file", ""));
  EXPECT_FALSE(ob->canAdvance());  // a file is no folder
  ob->next();
  EXPECT_EQ(ob->step.get(), OnboardingStep::projects);
  // Only moving forward is checked: back() works although the folder entry is unusable.
  ob->back();
  EXPECT_EQ(ob->step.get(), OnboardingStep::name);
  ob->next();
  ob->folder.set(root.path());
  ob->next();
  EXPECT_EQ(ob->step.get(), OnboardingStep::git);
  // Git is step 3 and lies halfway between the first page at 0 and the last at 1.
  EXPECT_DOUBLE_EQ(ob->progress(), 0.5);
  // Git: both or neither; half an identity would be dropped at the end.
  struct Identity {
    std::string name, email;
    bool canAdvance;
  };
  // Blanks count as empty, so a pair of blank fields is "neither" and may pass, while a name with
  // a blank email is half an identity and may not.
  const std::vector<Identity> identities{
      {"", "", true}, {"Ada", "ada@example.com", true}, {"Ada", "", false}, {"Ada", " \t", false},
      {"", "ada@example.com", false}, {" ", " ", true}};
  for (const auto& c : identities) {
    ob->gitName.set(c.name);
    ob->gitEmail.set(c.email);
    EXPECT_EQ(ob->canAdvance(), c.canAdvance) << c.name << " / " << c.email;
  }
  // The loop left both fields blank, which would let the page pass, so half an identity is set
  // again before next() is tried.
  ob->gitName.set("Ada");
  ob->gitEmail.set("");
  ob->next();
  EXPECT_EQ(ob->step.get(), OnboardingStep::git);
  ob->gitEmail.set("ada@example.com");
  for (int i = 0; i < 5; ++i) ob->next();
  EXPECT_TRUE(ob->isLast());
  EXPECT_DOUBLE_EQ(ob->progress(), 1);
}

TEST_F(WalkthroughModelTest, AMissingFolderIsMadeWithItsParentsAndThenCounted) {
  auto ob = walkthrough();
  int told = 0;
  ob->signalFolderMade().connect([&] { ++told; });
  // Neither Documents nor Tolvane exists, so one call has to make two levels.
  ob->folder.set(root / "Documents/Tolvane");
  ob->step.set(OnboardingStep::projects);
  EXPECT_FALSE(ob->canAdvance());
  // Success is an empty optional; a failure carries the reason as text.
  EXPECT_EQ(ob->makeFolder(), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(root / "Documents/Tolvane"));
  EXPECT_TRUE(ob->canAdvance());
  EXPECT_EQ(told, 1);
  // No scanFolder() is called here: makeFolder() starts the count itself. The result arrives
  // through the main loop, which has to run until the new, empty folder's 0 is there.
  EXPECT_TRUE(MainThread::iterateUntil([&] { return ob->detectedCount.get() == 0; }, 5000));

  // A file in the way: the reason, and nothing made.
  ob->folder.set(root.write("file", "") / "Tolvane");
  const auto failure = ob->makeFolder();
  ASSERT_TRUE(failure);
  EXPECT_FALSE(failure->empty());
  EXPECT_FALSE(ob->canAdvance());
  // The signal is sent for a folder that was made, not for a failed attempt, so the number stays
  // at 1.
  EXPECT_EQ(told, 1);
}

TEST_F(WalkthroughModelTest, TheCountIsOfTheFolderNowChosen) {
  // The three projects lie at different depths, one directly in the root and two a level lower,
  // and the count of 3 needs all of them.
  addFrontend("web");
  addFrontend("shop/site");
  root.write("tools/api/pyproject.toml", "[project]\nname='api'\ndependencies=['fastapi']\n");
  auto ob = walkthrough();
  // No value means "not counted", which is different from a count of 0.
  EXPECT_EQ(ob->detectedCount.get(), std::nullopt);
  ob->folder.set(root.path());
  blockOn(ob->scanFolder());
  EXPECT_EQ(ob->detectedCount.get(), 3);
  ob->folder.set(root.makeFolder("empty"));
  blockOn(ob->scanFolder());
  EXPECT_EQ(ob->detectedCount.get(), 0);
  // A missing folder clears the count instead of reporting 0, so it does not look like an existing
  // folder without projects.
  ob->folder.set(root / "missing");
  blockOn(ob->scanFolder());
  EXPECT_EQ(ob->detectedCount.get(), std::nullopt);

  // A count started for an earlier folder never lands after a later one.
  ob->folder.set(root.path());
  // Both counts are under way at once, and the later one is awaited first. The earlier one would
  // find 3 projects; its result must be dropped so that the 0 of the empty folder stays.
  auto earlier = ob->scanFolder();
  ob->folder.set(root / "empty");
  auto later = ob->scanFolder();
  blockOn(std::move(later));
  blockOn(std::move(earlier));
  EXPECT_EQ(ob->detectedCount.get(), 0);
  ob->folder.set(root.path());
  // The same race against a folder that cannot be counted: the pending 3 must not fill the value
  // that the missing folder cleared.
  auto counting = ob->scanFolder();
  ob->folder.set(root / "missing");
  blockOn(ob->scanFolder());
  blockOn(std::move(counting));
  EXPECT_EQ(ob->detectedCount.get(), std::nullopt);
}

// While another folder is counted, the count of the one before is never shown as its own:
// the page looks until this folder's count is made. A recount of the same folder keeps it.
TEST_F(WalkthroughModelTest, WhileANewFolderIsCountedNoOtherFoldersCountIsShown) {
  addFrontend("web");
  root.makeFolder("other");
  auto ob = walkthrough();
  ob->folder.set(root.path());
  blockOn(ob->scanFolder());
  EXPECT_EQ(ob->detectedCount.get(), 1);
  // The recount is started but not awaited, so the next check sees the value in the middle of the
  // work.
  auto recount = ob->scanFolder();
  EXPECT_EQ(ob->detectedCount.get(), 1);
  blockOn(std::move(recount));

  ob->folder.set(root / "other");
  // The old count of 1 has to be gone as soon as scanFolder() returns, before the new result is
  // awaited.
  auto counting = ob->scanFolder();
  EXPECT_EQ(ob->detectedCount.get(), std::nullopt) << "the previous folder's count is still shown";
  blockOn(std::move(counting));
  EXPECT_EQ(ob->detectedCount.get(), 0);
}

TEST_F(WalkthroughModelTest, TheLoadFillsTheFieldsOnceAndKeepsWhatTheUserTyped) {
  shellOutput("git config --global user.name 'Grace Hopper'; git config --global user.email grace@navy.mil");
  makeModel();
  model->settings().settings().modify([](AppSettings& settings) { settings.displayName = "Grace"; });
  auto ob = walkthrough();
  // The load is left pending so that an edit can fall between its start and its end. Fields still
  // untouched when it ends are filled; the edited one keeps its text.
  auto loading = ob->loadExisting();
  ob->gitEmail.set("typed@example.com");  // typed while git was being read
  blockOn(std::move(loading));
  EXPECT_EQ(ob->name.get(), "Grace");
  EXPECT_EQ(ob->gitName.get(), "Grace Hopper");
  EXPECT_EQ(ob->gitEmail.get(), "typed@example.com");

  // Shown again (from the tray), the walkthrough keeps the fields as they are.
  ob->gitName.set("G. Hopper");
  ob->name.set("Amazing Grace");
  // A second load on the same walkthrough changes nothing, although settings and git still hold
  // the older values.
  blockOn(ob->loadExisting());
  EXPECT_EQ(ob->gitName.get(), "G. Hopper");
  EXPECT_EQ(ob->name.get(), "Amazing Grace");

  // Without an identity in git the fields stay empty.
  support.write("gitconfig", "");
  // The load fills a walkthrough only once, so checking an empty identity needs a new one.
  auto fresh = OnboardingModel::make(*model);
  blockOn(fresh->loadExisting());
  EXPECT_EQ(fresh->gitName.get(), "");
  EXPECT_EQ(fresh->gitEmail.get(), "");
}

TEST_F(WalkthroughModelTest, FinishWritesTheChoicesTheIdentityAndTheFlagThenRescans) {
  // This project lies in the old scan root. It must no longer be listed after finish() has moved
  // the root elsewhere.
  addFrontend("web");
  TempDir elsewhere;
  elsewhere.write("api/pyproject.toml", "[project]\nname='api'\ndependencies=['fastapi']\n");
  auto ob = walkthrough();
  const bool loginBefore = model->login().isEnabled().get();
  ob->name.set("  Ada \t");
  ob->folder.set(elsewhere.path());
  ob->theme.set(ThemeID::forest);
  ob->appearance.set(AppearanceMode::dark);
  ob->defaultAgent.set(AgentKind::gemini);
  ob->autonomy.set(AgentAutonomy::full);
  ob->gitName.set(" Ada Lovelace ");
  ob->gitEmail.set("ada@example.com");
  blockOn(ob->finish());
  EXPECT_FALSE(ob->isFinishing.get());

  // A second store reads the file from disk, so the checks cover what was saved and not just what
  // the running model holds.
  SettingsStore written(support / "settings.json");
  const AppSettings& settings = written.settings().get();
  EXPECT_EQ(settings.displayName, "Ada");
  EXPECT_EQ(settings.scanRoot, elsewhere.path());
  EXPECT_EQ(settings.theme, ThemeID::forest);
  EXPECT_EQ(settings.appearance, AppearanceMode::dark);
  EXPECT_EQ(settings.defaultAgent, AgentKind::gemini);
  EXPECT_EQ(settings.agentAutonomy, AgentAutonomy::full);
  EXPECT_TRUE(settings.onboardingCompleted);
  EXPECT_FALSE(settings.notificationsEnabled);  // left off, so never touched
  EXPECT_EQ(model->login().isEnabled().get(), loginBefore);
  // git ends its output with a line break; the blanks around the typed name are gone.
  EXPECT_EQ(globalGit("user.name"), "Ada Lovelace\n");
  EXPECT_EQ(globalGit("user.email"), "ada@example.com\n");
  EXPECT_TRUE(model->gitIdentitySet.get());
  ASSERT_EQ(model->projects.get().size(), 1u);  // the new folder was scanned
  EXPECT_EQ(model->projects.get()[0].name, "api");
}

TEST_F(WalkthroughModelTest, FinishWritesNoHalfIdentityAndTurnsOnWhatWasAskedFor) {
  auto ob = walkthrough();
  // A blank name is not written: the display name from before stays.
  ob->name.set("   ");
  const std::string nameBefore = model->currentSettings().displayName;
  // finish() is called without paging through, so it has to reject half an identity itself and
  // cannot rely on the git page having stopped it.
  ob->gitName.set("Ada");
  ob->gitEmail.set(" \t");
  ob->notifications.set(true);
  ob->launchAtLogin.set(true);
  blockOn(ob->finish());
  EXPECT_EQ(model->currentSettings().displayName, nameBefore);
  EXPECT_EQ(globalGit("user.name"), "");
  EXPECT_EQ(globalGit("user.email"), "");
  EXPECT_TRUE(model->currentSettings().notificationsEnabled);
  EXPECT_EQ(notifier->requests, 0);  // already authorized: nothing asked
  EXPECT_TRUE(model->login().isEnabled().get());
  EXPECT_TRUE(std::filesystem::exists(testRoot() / "home/.config/autostart"));
  // Takes back the login entry that finish() made, as it lies under testRoot() and not in this
  // test's support folder.
  model->login().set(false);
}

TEST_F(WalkthroughModelTest, FinishKeepsItsModelAliveAfterTheWalkthroughLetsGo) {
  auto ob = walkthrough();
  // A weak pointer shows whether the model is alive without keeping it so.
  std::weak_ptr<OnboardingModel> watched = ob;
  auto finishing = ob->finish();
  // From here on the running task holds the only owner. It must release it when done, or the last
  // expired() check would fail.
  ob.reset();
  EXPECT_FALSE(watched.expired());
  blockOn(std::move(finishing));
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(model->currentSettings().onboardingCompleted);
}

TEST_F(WalkthroughModelTest, SkipWritesOnlyTheFlagAndReplayClearsIt) {
  makeModel();
  // Puts the unchanged settings on disk first, as the baseline for both later comparisons.
  model->settings().save();
  const AppSettings before = model->currentSettings();
  model->skipOnboarding();
  // Comparing whole settings, not just the flag, shows that skipping changed no other choice.
  AppSettings expected = before;
  expected.onboardingCompleted = true;
  EXPECT_EQ(SettingsStore(support / "settings.json").settings().get(), expected);
  EXPECT_FALSE(model->showOnboarding());
  model->replayOnboarding();
  // Replay restores the exact earlier state, in which the flag was not set.
  EXPECT_EQ(SettingsStore(support / "settings.json").settings().get(), before);
  EXPECT_TRUE(model->showOnboarding());
}

}  // namespace
}  // namespace quor::test
