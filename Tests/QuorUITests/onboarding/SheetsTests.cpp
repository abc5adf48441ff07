// The setup, add-project and widgets sheets in the real main window over a real model: real
// installs through the login shell, real git repositories and clones, real key presses.
#include <gtest/gtest.h>

#include <functional>

#include "QuorGit/CancellationError.hpp"
#include "QuorUI/onboarding/AddProjectSheet.hpp"
#include "QuorUI/onboarding/SetupSheet.hpp"
#include "QuorUI/onboarding/WidgetsHowToSheet.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/onboarding/OnboardingTestSupport.hpp"

namespace quor::test {
namespace {

// Opens sheets by changing the application model, finds the resulting widget in the window's modal
// layer, and works it through keys, clicks and entry text. Results are read back from the model,
// from the folders under root and from git itself. A sheet pointer is good only while the model
// keeps that sheet up, so a test that has seen its sheet go reads the model from then on and
// fetches a new pointer for the next sheet. Installs and clones run as real processes, so their
// outcomes are waited for with eventually or blockOn.
const std::set<ServiceKind> frontendOnly{ServiceKind::frontend};

class SheetsTest : public OnboardingWindowTest {
 protected:
  // Gives git an author for the seed commit, and a global file that slowClones can write to
  // without touching the settings of whoever runs the tests.
  void SetUp() override { useOwnGitConfig(support, testIdentity); }

  // Opens the setup of `web`, a frontend whose packages are missing.
  SetupSheet* askToRun(const std::string& install, int port) {
    addFrontend("web", serverCommand(port), false);
    makeModel();
    // Replaces what is executed, not what is shown: the sheet still reads "npm install" while the
    // command given here runs.
    model->installCommandOverride.set(install);
    open();
    // With the packages missing, the run ends at the question. It returns with nothing installed
    // and leaves the setup sheet open for shownSheet to find.
    blockOn(model->run(projectNamed("web"), frontendOnly, std::nullopt));
    return shownSheet<SetupSheet>();
  }

  // Opens the window only if there is none yet, so a test can first prepare the model or open the
  // window at its own size. Returns null when the modal layer holds no such sheet.
  AddProjectSheet* addProject(AddProjectMode mode) {
    if (!window) open();
    model->sheet.set(AppSheet::addProject(mode));
    return shownSheet<AddProjectSheet>();
  }

  // A bare repository with one commit of a small web app.
  std::filesystem::path bareRepository() {
    const auto work = seeds.makeFolder("work");
    // The commit is made in "work" and then cloned bare beside it. The name seed.git matters,
    // because the clone sheet derives its suggested folder name "seed" from it.
    shellOutput("cd '" + work.string() +
                "' && git init -q -b main && echo '{\"scripts\":{\"dev\":\"vite\"},\"dependencies\":{\"vite\":\"5\"}}' "
                "> package.json && git add . && git commit -qm seed && git clone -q --bare . ../seed.git");
    return seeds / "seed.git";
  }

  // Makes every clone over a transport wait `seconds` before git sends anything.
  void slowClones(int seconds) {
    // Git calls this hook in place of its pack-objects command and passes the original command as
    // arguments, so exec "$@" does the real packing once the sleep is over.
    const auto hook = support.writeScript("slow-pack", "sleep " + std::to_string(seconds) + "\nexec \"$@\"\n");
    // Git takes this setting only from protected configuration such as the global file; written
    // into the served repository it would be ignored.
    shellOutput("git config --global uploadpack.packObjectsHook '" + hook.string() + "'");
  }

  // A clone of the seed repository that git holds back for `seconds`, already started.
  AddProjectSheet* startSlowClone(int seconds) {
    const auto bare = bareRepository();
    // Has to come before submit, since git reads its configuration when the clone starts.
    slowClones(seconds);
    auto* sheet = addProject(AddProjectMode::clone);
    if (!sheet) return nullptr;
    sheet->urlEntry().set_text("file://" + bare.string());
    sheet->submit();
    return sheet;
  }

  // Kept apart from root, where the clones land, so the source repository cannot be mistaken for a
  // folder that a test expects there.
  TempDir seeds;
};

TEST_F(SheetsTest, TheSetupSheetAsksInstallsOnReturnThenStartsTheProject) {
  // The install ends once the test has seen it running (a file "go" in the project): ended
  // sooner, the sheet would be gone before the test looks at it.
  auto* sheet = askToRun("echo 'added 12 packages'; while [ ! -e go ]; do sleep 0.05; done; mkdir node_modules", 45911);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->title().get_text(), "Set up web");
  EXPECT_EQ(sheet->subtitle().get_text(), "web needs its dependencies before it can run. This happens once.");
  EXPECT_NE(findLabel(*sheet, "Install packages with npm"), nullptr);
  EXPECT_NE(findLabel(*sheet, "npm install"), nullptr);
  EXPECT_EQ(sheet->stepMarks(), std::vector<std::string>{"circle.dashed"});
  EXPECT_TRUE(sheet->cancelButton().get_visible());
  EXPECT_TRUE(sheet->runPill().get_visible());
  EXPECT_FALSE(sheet->stopPill().get_visible());
  EXPECT_FALSE(sheet->showsLastLine());
  shoot("setup-confirm");

  press("Return");
  ASSERT_TRUE(eventually([&] { return sheet->title().get_text() == "Setting up web\u2026"; }));
  EXPECT_EQ(sheet->stepMarks(), std::vector<std::string>{"spinner"});
  EXPECT_TRUE(sheet->stopPill().get_visible());
  EXPECT_FALSE(sheet->runPill().get_visible());
  // The echo comes before the waiting loop, so this stays the last line of output for as long as
  // the install is held.
  ASSERT_TRUE(eventually([&] { return sheet->showsLastLine() && sheet->lastLine().get_text() == "added 12 packages"; }));
  shoot("setup-running");
  // Ends the loop; the command then makes node_modules and exits with 0. The sheet may go away at
  // any moment from here on, so only the model is read below.
  root.write("web/go", "");
  ASSERT_TRUE(eventually([&] { return !model->setup.get(); }));
  EXPECT_TRUE(eventually([&] { return serviceIs(projectNamed("web"), ServiceState::Phase::running); }));
}

TEST_F(SheetsTest, AFailedInstallShowsWhyAndLeadsToTheLogsOrCloses) {
  auto* sheet = askToRun("echo boom; exit 3", 45912);
  ASSERT_NE(sheet, nullptr);
  click(sheet->runPill().button());
  ASSERT_TRUE(eventually([&] { return sheet->failure().get_mapped(); }));
  // The text joins the exit code to what the command printed: "echo boom; exit 3" gives code 3 and
  // "boom".
  EXPECT_EQ(sheet->failure().get_text(), "Exited with code 3: boom");
  EXPECT_EQ(sheet->subtitle().get_text(), "Setup stopped. Fix the problem below and try again.");
  EXPECT_EQ(sheet->stepMarks(), std::vector<std::string>{"xmark.circle.fill"});
  EXPECT_TRUE(sheet->closeButton().get_visible());
  EXPECT_TRUE(sheet->logsPill().get_visible());
  shoot("setup-failed");
  press("Escape");  // Close
  ASSERT_TRUE(eventually([&] { return !model->setup.get(); }));
  EXPECT_EQ(model->page.get(), AppPage::home());

  // The failed install left web without packages, so a second run asks again, on a sheet that has
  // to be looked up anew.
  blockOn(model->run(projectNamed("web"), frontendOnly, std::nullopt));
  sheet = shownSheet<SetupSheet>();
  ASSERT_NE(sheet, nullptr);
  // Confirming through the model gives blockOn something to wait for, so the logs pill can be
  // clicked without polling for the failure.
  blockOn(model->confirmInstall());
  click(sheet->logsPill().button());
  EXPECT_FALSE(model->setup.get());
  EXPECT_FALSE(model->pendingInstall.get());
  EXPECT_EQ(model->page.get(), AppPage::project(projectNamed("web").id));
  EXPECT_EQ(model->detailTab.get(), DetailTab::logs);
}

TEST_F(SheetsTest, EscapeCancelsBeforeTheInstallButNotWhileItRuns) {
  // With exec the shell turns into the sleep instead of waiting on a child, so stopping that
  // process ends the install.
  auto* sheet = askToRun("echo installing; exec sleep 30", 45913);
  ASSERT_NE(sheet, nullptr);
  press("Escape");
  ASSERT_TRUE(eventually([&] { return !model->setup.get(); }));
  EXPECT_FALSE(model->pendingInstall.get());

  blockOn(model->run(projectNamed("web"), frontendOnly, std::nullopt));
  sheet = shownSheet<SetupSheet>();
  ASSERT_NE(sheet, nullptr);
  click(sheet->runPill().button());
  // The output proves that the install is running before the keys are sent; an earlier Escape
  // would still count as a cancel.
  ASSERT_TRUE(eventually([&] { return sheet->lastLine().get_text() == "installing"; }));
  press("Escape");
  // A second Return, meant for the button that is gone, must not reach Stop.
  press("Return");
  // The condition never holds, so the event loop runs for the whole time. A wrong reaction to
  // either key would then have happened before the checks below.
  waitUntil([] { return false; }, 300);
  ASSERT_TRUE(model->setup.get());
  EXPECT_EQ(model->setup.get()->phase, SetupSession::Phase::running());
  click(sheet->stopPill().button());
  EXPECT_TRUE(eventually([&] { return !model->setup.get(); }));
  EXPECT_FALSE(serviceIs(projectNamed("web"), ServiceState::Phase::running));
}

TEST_F(SheetsTest, ANewFolderIsCheckedAsTypedThenCreatedWithItsRepository) {
  root.makeFolder("taken");
  auto* sheet = addProject(AddProjectMode::newFolder);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(window->modals().presentedKey(), "add-newFolder");
  EXPECT_TRUE(sheet->nameEntry().get_visible());
  EXPECT_TRUE(sheet->initGitToggle().get_active());
  EXPECT_EQ(sheet->initGitToggle().get_label(), "Initialise a git repository (branch \u201Cmain\u201D)");
  // An empty name cannot be submitted, yet it brings up no message; the insensitive, dimmed pill
  // is the only sign.
  EXPECT_FALSE(sheet->showsMessage());
  EXPECT_FALSE(sheet->submitPill().button().is_sensitive());
  EXPECT_TRUE(sheet->submitPill().isDimmed());
  sheet->nameEntry().set_text("taken");
  EXPECT_TRUE(sheet->showsMessage());
  EXPECT_EQ(sheet->message().get_text(), "A folder with that name already exists here.");
  EXPECT_FALSE(sheet->submitPill().button().is_sensitive());
  // Another parent revalidates at once.
  TempDir other;
  // The entry still reads "taken", which exists under root but not under this folder, so the
  // message must go without a keystroke.
  sheet->setParent(other.path());
  EXPECT_FALSE(sheet->showsMessage());
  sheet->setParent(root.path());
  sheet->nameEntry().set_text("fresh");
  EXPECT_TRUE(sheet->submitPill().button().is_sensitive());
  shoot("add-new-folder");
  press("Return");
  ASSERT_TRUE(eventually([&] { return !model->sheet.get(); }));
  const auto folder = root / "fresh";
  EXPECT_TRUE(std::filesystem::is_directory(folder / ".git"));
  // symbolic-ref names the branch even when it has no commit yet, a state in which rev-parse HEAD
  // would fail.
  EXPECT_EQ(shellOutput("git -C '" + folder.string() + "' symbolic-ref HEAD"), "refs/heads/main\n");
  EXPECT_EQ(model->page.get(), AppPage::folder(folder.string()));
}

TEST_F(SheetsTest, AnUnusableDefaultBranchFailsBeforeAnythingIsMade) {
  makeModel();
  // The blank branch name comes from the settings and not from an entry, so the typed folder name
  // is fine and the failure appears only after submit.
  model->settings().settings().modify([](AppSettings& settings) { settings.defaultBranch = " "; });
  auto* sheet = addProject(AddProjectMode::newFolder);
  ASSERT_NE(sheet, nullptr);
  sheet->nameEntry().set_text("fresh");
  sheet->submit();
  ASSERT_TRUE(eventually([&] { return !sheet->busy(); }));
  EXPECT_EQ(sheet->message().get_text(), "That branch name isn't valid.");
  EXPECT_TRUE(sheet->message().get_parent()->has_css_class("quor-sheet-error"));
  EXPECT_FALSE(std::filesystem::exists(root / "fresh"));
  // The failure is small red text: it reads at 4.5:1 on the sheet in every theme, light and dark,
  // once the sheet has faded in over the dark scrim.
  ASSERT_TRUE(eventually([&] { return window->modals().layer()->panel().get_opacity() >= 1; }));
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      themeRoot->apply(id, appearance);
      // New styles reach the widgets as frames pass; measuring straight after apply could still
      // read the colours of the theme before.
      waitForFrames(*window);
      EXPECT_GE(leastTextContrast(sheet->message()), 4.5)
          << rawValue(id) << (appearance == AppearanceMode::dark ? " dark" : " light");
    }
  // The failure was about the entry as it stood: once the entry changes, the message follows it.
  std::filesystem::create_directories(root / "taken");
  sheet->nameEntry().set_text("taken");
  EXPECT_EQ(sheet->message().get_text(), "A folder with that name already exists here.");
  // The class of the message's parent tells the two kinds apart: quor-sheet-error for a submit
  // that failed, quor-sheet-problem for an entry that cannot be used.
  EXPECT_TRUE(sheet->message().get_parent()->has_css_class("quor-sheet-problem"));
  sheet->nameEntry().set_text("");
  EXPECT_FALSE(sheet->showsMessage());
  EXPECT_EQ(model->sheet.get(), AppSheet::addProject(AddProjectMode::newFolder));
}

TEST_F(SheetsTest, ACloneOfALocalRepositoryNamesItselfShowsProgressAndOpensTheProject) {
  const auto bare = bareRepository();
  auto* sheet = addProject(AddProjectMode::clone);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->urlEntry().get_visible());
  sheet->urlEntry().set_text("file://" + bare.string());
  // The suggestion is the last part of the address without its ending: seed.git gives "seed".
  EXPECT_EQ(sheet->cloneNameEntry().get_text(), "seed");
  sheet->cloneNameEntry().set_text("shop");
  sheet->urlEntry().set_text("file://" + bare.string() + "/");
  EXPECT_EQ(sheet->cloneNameEntry().get_text(), "shop");  // typed names stay
  shoot("add-clone");
  click(sheet->submitPill().button());
  // Checked without waiting, because the click itself has to lock the entry; otherwise the address
  // could change under a running clone.
  EXPECT_TRUE(sheet->busy());
  EXPECT_TRUE(sheet->showsProgress());
  EXPECT_EQ(sheet->cancelButton().get_label(), "Cancel clone");
  EXPECT_FALSE(sheet->urlEntry().is_sensitive());
  ASSERT_TRUE(eventually([&] { return !model->sheet.get(); }));
  EXPECT_TRUE(std::filesystem::exists(root / "shop/package.json"));
  EXPECT_EQ(model->page.get(), AppPage::project((root / "shop").string()));
}

// With the desktop's text at 1.5, in a window at its least size, the clone sheet grows with the
// text: the address field's hint shows whole.
TEST_F(SheetsTest, WithLargeTextTheCloneSheetShowsItsAddressHintWhole) {
  // Comes before open() so that the window is laid out with the larger text from the start.
  test::DesktopTextScale large(1.5);
  open().set_default_size(960, 640);
  auto* sheet = addProject(AddProjectMode::clone);
  ASSERT_NE(sheet, nullptr);
  settle();
  Gtk::Label* hint = nullptr;
  // GTK draws the hint in a label inside the entry and offers no accessor for it, so the widget
  // tree is searched for a label with the same text. The lambda is a std::function so that it can
  // call itself.
  std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& widget) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget); label && label->get_text() == sheet->urlEntry().get_placeholder_text())
      hint = label;
    for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling()) find(*child);
  };
  find(sheet->urlEntry());
  ASSERT_NE(hint, nullptr);
  // Text is shortened only against a width that has been allotted, so a label not yet laid out
  // would pass as whole. The width test rules that out.
  EXPECT_TRUE(eventually([&] { return hint->get_width() > 0 && !pango_layout_is_ellipsized(hint->get_layout()->gobj()); }))
      << hint->get_width();
  shoot("add-clone-large-text");
}

TEST_F(SheetsTest, CancellingACloneLeavesNoFolderAndSaysSo) {
  // The clone is held for 20 seconds, longer than the 10 seconds allowed below for the sheet to
  // stop being busy, so an end within that time is owed to the cancel.
  auto* sheet = startSlowClone(20);
  ASSERT_NE(sheet, nullptr);
  const std::string url = sheet->urlEntry().get_text();
  EXPECT_EQ(sheet->progress().get_text(), "Working\u2026");
  // Git makes the target folder before the data arrives. Waiting for it ensures there is something
  // for the cancel to remove.
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(root / "seed"); }));
  shoot("add-clone-running");
  press("Escape");  // the cancel button, reading "Cancel clone"
  ASSERT_TRUE(eventually([&] { return !sheet->busy(); }, 10000));
  EXPECT_EQ(sheet->message().get_text(), "Clone cancelled.");
  EXPECT_TRUE(sheet->message().get_parent()->has_css_class("quor-sheet-error"));
  EXPECT_EQ(sheet->urlEntry().get_text().raw(), url);
  EXPECT_FALSE(std::filesystem::exists(root / "seed"));
  EXPECT_EQ(model->sheet.get(), AppSheet::addProject(AddProjectMode::clone));
}

TEST_F(SheetsTest, ACloneFinishingAfterItsSheetWasClosedLeavesTheNextSheetOpen) {
  ASSERT_NE(startSlowClone(1), nullptr);
  // Closes the layer directly instead of using the cancel button, which would stop the clone.
  window->modals().layer()->close();
  model->sheet.set(AppSheet::widgetsHowTo());
  ASSERT_NE(shownSheet<WidgetsHowToSheet>(), nullptr);
  // The clone goes on, and its project opens, under the widgets sheet.
  ASSERT_TRUE(eventually([&] { return model->page.get() == AppPage::project((root / "seed").string()); }));
  // Leaves time after the page change for a late close by the old sheet's work, which would clear
  // the widgets sheet from the model.
  waitUntil([] { return false; }, 300);
  EXPECT_EQ(model->sheet.get(), AppSheet::widgetsHowTo());
}

TEST_F(SheetsTest, ACancelledNewFolderLeavesNothingBehind) {
  makeModel();
  // The stop is requested before the call starts, so the result does not depend on timing.
  std::stop_source stop;
  stop.request_stop();
  std::exception_ptr failure;
  try {
    blockOn(model->createProject("fresh", root.path(), true, stop.get_token()));
  } catch (...) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);
  // New folders and clones share one text for cancellation, which is why a cancelled folder also
  // reads "Clone cancelled."
  EXPECT_EQ(addProjectFailureText(failure), "Clone cancelled.");
  EXPECT_FALSE(std::filesystem::exists(root / "fresh"));
}

TEST_F(SheetsTest, TheWidgetsGuideClosesWithoutSavingOrConfirmsTheWidgets) {
  open();
  model->sheet.set(AppSheet::widgetsHowTo());
  auto* sheet = shownSheet<WidgetsHowToSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(findLabel(*sheet, WidgetsHowToSheet::title), nullptr);
  for (const auto& step : WidgetsHowToSheet::steps()) EXPECT_NE(findLabel(*sheet, step), nullptr) << step;
  shoot("widgets-how-to");
  click(sheet->closeButton());
  EXPECT_FALSE(model->sheet.get());
  EXPECT_FALSE(model->currentSettings().widgetsConfirmed);

  model->sheet.set(AppSheet::widgetsHowTo());
  sheet = shownSheet<WidgetsHowToSheet>();
  ASSERT_NE(sheet, nullptr);
  click(sheet->addedPill().button());
  EXPECT_FALSE(model->sheet.get());
  // A new store reads the file again, so the flag has to be on disk and not just in the running
  // model.
  EXPECT_TRUE(SettingsStore(support / "settings.json").settings().get().widgetsConfirmed);
}

}  // namespace
}  // namespace quor::test
