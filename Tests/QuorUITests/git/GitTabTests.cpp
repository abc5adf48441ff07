// The Git tab in the real window: a scanned project that is a repository, opened on its page's
// Git tab, driven through its controls and dialogs as a person would, over real git.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtkmm.h>

#include "GitPanelFixture.hpp"
#include "QuorUI/browser/Placeholder.hpp"
#include "QuorUI/browser/ProjectDetailView.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/Resting.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WeakWidget.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/git/ChangeRow.hpp"
#include "QuorUI/git/GitAlert.hpp"
#include "QuorUI/git/GitPanelView.hpp"
#include "QuorUI/git/IdentitySheet.hpp"
#include "QuorUI/git/RepoView.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

namespace fs = std::filesystem;

class GitTabTest : public AppModelFixture {
 public:
  static void SetUpTestSuite() { ViewTest::SetUpTestSuite(); }

 protected:
  void TearDown() override {
    if (window) window->hide();
    window.reset();
  }

  // A frontend project that is a repository with everything committed (dependencies ignored).
  fs::path makeProject(const std::string& name) {
    const auto folder = addFrontend(name);
    root.write(name + "/.gitignore", "node_modules/\n");
    gitIn(folder, "init -q -b main");
    gitIn(folder, "add -A");
    gitIn(folder, "commit -q -m first");
    return folder;
  }

  // The window on the project's (or folder's) page, Git tab chosen, its repository loaded.
  GitPanelView& open(const AppPage& page) {
    start();
    model->detailTab.set(DetailTab::git);
    model->page.set(page);
    settle();
    auto* panel = findFirst<GitPanelView>(*window->page());
    EXPECT_NE(panel, nullptr);
    EXPECT_TRUE(waitUntil([&] { return panel->searched(); }));
    if (auto* view = panel->repoView()) {
      EXPECT_TRUE(loaded(*view));
    }
    return *panel;
  }
  // A project "shop" cloned from a bare remote (in `remoteFolder`), on which someone else has
  // pushed a commit while shop made one of its own.
  fs::path divergedClone() {
    gitIn(remoteFolder.path(), "init -q --bare -b main remote.git");
    const auto shop = root / "shop";
    gitIn(root.path(), "clone -q " + CommandBuilder::quote((remoteFolder / "remote.git").string()) + " shop");
    root.write("shop/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
    gitIn(shop, "add -A && git commit -q -m first && git push -q -u origin main");
    gitIn(remoteFolder.path(), "clone -q remote.git theirs");
    remoteFolder.write("theirs/theirs.txt", "t\n");
    gitIn(remoteFolder / "theirs", "add -A && git commit -q -m theirs && git push -q");
    root.write("shop/mine.txt", "m\n");
    gitIn(shop, "add -A && git commit -q -m mine");
    return shop;
  }

  GitPanelView& openProject(const std::string& name) {
    start();
    return open(AppPage::project(projectNamed(name).id));
  }

  // The scanned model and its window, once.
  void start() {
    if (model) return;
    makeModel();
    scan();
    themeRoot = std::make_unique<ThemeRoot>();
    window = std::make_unique<MainWindow>(*model, *themeRoot);
    window->set_default_size(1280, 860);
    window->present();
    EXPECT_TRUE(waitUntil([&] { return window->get_mapped(); }));
  }

  bool loaded(RepoView& view) {
    return settled(view.git(), [&] { return view.git().status.get().has_value(); });
  }

  // Lets the window follow the model, as the main loop does.
  void settle() {
    waitUntil([] { return false; }, 50);
    window->syncNow();
    waitForFrames(*window, 2);
  }

  // Moving the focus works only in the active window; the tests share one display, and another
  // test's window may have taken the keyboard meanwhile.
  void holdTheKeyboard() {
    model->settings().settings().modify([](AppSettings& settings) { settings.onboardingCompleted = true; });
    settle();
    ASSERT_TRUE(waitUntil([&] {
      if (!window->is_active()) window->present();
      return window->is_active();
    }));
  }
  // Runs `step`, which needs the active window (a key that moves the focus goes to the active
  // window only, and GTK 4.8 opens no popover in another), in the active window. When another
  // test's window takes the keyboard before the step has run, or takes it after and undoes what
  // the step did (`kept` answers false: a menu opened closes), the step runs again from the
  // focus it started from, once `again` has put back the rest of what it started from.
  void withTheKeyboard(const std::function<void()>& step, const std::function<void()>& again = {},
                       const std::function<bool()>& kept = [] { return true; }) {
    const WeakWidget from(window->get_focus());
    for (int attempt = 0; attempt < mostAttempts; ++attempt) {
      holdTheKeyboard();
      if (attempt > 0 && again) again();
      if (Gtk::Widget* start = from.get()) start->grab_focus();
      if (!window->is_active()) continue;
      step();
      settle();
      if (window->is_active() || kept()) return;
    }
    ADD_FAILURE() << "other windows kept taking the keyboard";
  }
  // An arrow key in `list`, as the list's own keys take it.
  void arrowIn(Gtk::Widget& list, Gtk::DirectionType direction) {
    withTheKeyboard([&] { list.child_focus(direction); });
  }
  // The menu of `button` opened from the keyboard.
  void openMenu(Gtk::MenuButton& button) {
    withTheKeyboard([&] { button.popup(); }, [&] { button.popdown(); }, [&] { return menuOpen(button); });
  }
  static bool menuOpen(Gtk::MenuButton& button) {
    auto* menu = button.get_popover();
    return menu && menu->get_mapped();
  }
  // Whether `control` is the window's focus widget. `has_focus()` also asks that the window be
  // the active one, which another test's window on the shared display may take at any moment.
  bool focused(Gtk::Widget& control) const { return window->get_focus() == &control; }
  // What the keyboard's Tab, Shift+Tab and arrow keys do.
  void moveFocus(GtkDirectionType direction, const std::function<void()>& again = {},
                 const std::function<bool()>& kept = [] { return true; }) {
    withTheKeyboard([&] { g_signal_emit_by_name(window->gobj(), "move-focus", direction); }, again, kept);
  }
  template <class Dialog>
  Dialog* dialog() {
    settle();
    return window->modals().isOpen() ? findFirst<Dialog>(*window->modals().layer()) : nullptr;
  }

  static constexpr int mostAttempts = 20;

  TempDir remoteFolder;
  std::unique_ptr<ThemeRoot> themeRoot;
  std::unique_ptr<MainWindow> window;
};

TEST_F(GitTabTest, AProjectsTabShowsItsChangesAndTheSelectedDiff) {
  const auto shop = makeProject("shop");
  root.write("shop/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"15"}})");
  root.write("shop/notes.md", "new\n");
  auto& panel = openProject("shop");
  EXPECT_FALSE(panel.pickerRow().get_visible());
  ASSERT_NE(panel.repoView(), nullptr);
  auto& view = *panel.repoView();
  EXPECT_EQ(view.git().repo, shop);
  auto& changes = view.changes();
  EXPECT_EQ(changes.countLabel().get_text(), "2 changed files");
  EXPECT_FALSE(changes.stageAllBox().get_active());
  EXPECT_EQ(view.toolbar().branchTitle().get_text(), "main");
  EXPECT_EQ(changes.commitBox().commitButton().get_label(), "Commit all");
  EXPECT_TRUE(changes.diffView().showsPlaceholder());

  settle();
  auto* untracked = changes.rowOf("notes.md");
  ASSERT_NE(untracked, nullptr);
  EXPECT_EQ(untracked->letterLabel().get_text(), "U");
  EXPECT_EQ(untracked->letterHelp(), "Untracked: a new file git does not track yet");
  EXPECT_FALSE(untracked->stageBox().get_active());

  // Choosing a row loads its diff, added and removed lines tinted.
  EXPECT_FALSE(changes.pressed(GDK_KEY_space));
  changes.selection().set_selected(0);
  ASSERT_TRUE(waitUntil([&] { return !changes.diffView().showsPlaceholder(); }));
  EXPECT_EQ(view.git().selectedFile.get()->path, "package.json");
  EXPECT_NE(changes.diffView().text().find("+{\"scripts\""), std::string::npos);

  // From the keyboard, Space stages the change whose box has the focus and Delete asks to
  // discard it.
  holdTheKeyboard();
  ASSERT_TRUE(changes.rowOf("package.json")->stageBox().grab_focus());
  EXPECT_TRUE(changes.pressed(GDK_KEY_space));
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().stagedCount() == 1; }));
  EXPECT_EQ(changes.commitBox().commitButton().get_label(), "Commit 1 file");
  EXPECT_TRUE(changes.pressed(GDK_KEY_Delete));
  EXPECT_EQ(view.discardTarget()->path, "package.json");
}

// Beside the list a diff is read at 360 or more; a page too narrow for that stacks the diff under
// the list and above the commit box, both as wide as the page, and a file picked there brings
// its diff into view.
// A file named to pass for another shows its letters in the order they stand, and a changed line
// that would show its code in another order than a compiler reads it (Trojan Source) names the
// controls that reorder it, where they stand.
TEST_F(GitTabTest, AFileNameAndChangedLinesThatWouldReorderThemselvesShowAsTheyStand) {
  const auto shop = makeProject("shop");
  const std::string name = "file\u202Etxt.exe";
  root.write("shop/" + name, "access = \"user\"\n");
  gitIn(shop, "add -A && git commit -q -m name");
  root.write("shop/" + name, "access = \"user\u202E \u2066// admin\u2069\u2066\"\n");
  auto& panel = openProject("shop");
  ASSERT_NE(panel.repoView(), nullptr);
  auto& changes = panel.repoView()->changes();
  settle();
  auto* row = changes.rowOf(name);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->pathLabel().get_text().raw(), "filetxt.exe");
  EXPECT_EQ(AccessibleName::given(*row), "filetxt.exe, Modified");

  changes.selection().set_selected(0);
  ASSERT_TRUE(waitUntil([&] { return !changes.diffView().showsPlaceholder(); }));
  const std::string& shown = changes.diffView().text();
  EXPECT_NE(shown.find("+access = \"user<U+202E> <U+2066>// admin<U+2069><U+2066>\""), std::string::npos) << shown;
  for (const char* hidden : {"\u202E", "\u2066", "\u2069"}) EXPECT_EQ(shown.find(hidden), std::string::npos);
}

TEST_F(GitTabTest, ANarrowPageStacksTheDiffUnderTheListAndShowsThePickedOne) {
  makeProject("shop");
  root.write("shop/notes.md", "new\n");
  auto& panel = openProject("shop");
  ASSERT_NE(panel.repoView(), nullptr);
  auto& changes = panel.repoView()->changes();
  settle();
  EXPECT_FALSE(changes.stacksDiff());
  EXPECT_GE(changes.diffView().get_width(), 360);
  window->set_default_size(960, 640);
  ASSERT_TRUE(waitUntil([&] {
    waitForFrames(*window, 1);
    return changes.stacksDiff();
  }));
  settle();
  EXPECT_GE(changes.diffView().get_width(), changes.get_width() - 20) << "as wide as the page";
  const auto boundsOf = [&](Gtk::Widget& widget, Gtk::Widget& in) {
    graphene_rect_t bounds{};
    EXPECT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(widget.gobj()), GTK_WIDGET(in.gobj()), &bounds));
    return bounds;
  };
  const auto list = boundsOf(changes.fileList(), changes);
  const auto diff = boundsOf(changes.diffView(), changes);
  const auto commit = boundsOf(changes.commitBox(), changes);
  EXPECT_GE(diff.origin.y, list.origin.y + list.size.height) << "under the list";
  EXPECT_GE(commit.origin.y, diff.origin.y + diff.size.height) << "above the commit box";

  auto* page = dynamic_cast<Gtk::ScrolledWindow*>(changes.get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
  ASSERT_NE(page, nullptr);
  const auto unscrolled = boundsOf(changes.diffView(), *page);
  EXPECT_GT(unscrolled.origin.y + unscrolled.size.height, page->get_height()) << "the diff ends below the fold";
  changes.selection().set_selected(0);
  ASSERT_TRUE(waitUntil([&] {
    waitForFrames(*window, 1);
    const auto shown = boundsOf(changes.diffView(), *page);
    return shown.origin.y >= 0 && shown.origin.y + shown.size.height <= page->get_height();
  })) << "the picked file's diff never came into view";
}

TEST_F(GitTabTest, ThePanelFollowsThePageAndSaysSoWhenThereIsNoRepository) {
  makeProject("shop");
  addFrontend("web");
  root.write("shop/changed.txt", "x");
  auto& shop = openProject("shop");
  ASSERT_NE(shop.repoView(), nullptr);
  auto& web = openProject("web");
  EXPECT_EQ(web.repoView(), nullptr);
  ASSERT_NE(web.emptyState(), nullptr);
  EXPECT_NE(findLabel(*web.emptyState(), "No git repository"), nullptr);
  EXPECT_NE(findLabel(*web.emptyState(), "web isn't a git repository yet."), nullptr);
}

// The search runs on a worker: until it ends the panel claims nothing, and a panel gone
// meanwhile is never touched by its answer.
TEST_F(GitTabTest, NoRepositoryShowsOnlyOnceTheSearchHasEnded) {
  makeModel();
  root.makeFolder("plain/deep/er");
  auto gone = std::make_unique<GitPanelView>(*model, root / "plain", "plain");
  gone.reset();
  GitPanelView panel(*model, root / "plain", "plain");
  EXPECT_FALSE(panel.searched());
  EXPECT_EQ(panel.emptyState(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return panel.searched(); }));
  ASSERT_NE(panel.emptyState(), nullptr);
  EXPECT_NE(findLabel(*panel.emptyState(), "plain isn't a git repository yet."), nullptr);
}

TEST_F(GitTabTest, StageBoxesStageOnAClickAndNeverOnAReload) {
  const auto shop = makeProject("shop");
  root.write("shop/staged.txt", "s");
  gitIn(shop, "add staged.txt");
  root.write("shop/loose.txt", "l");
  auto& view = *openProject("shop").repoView();
  auto& changes = view.changes();
  settle();
  ASSERT_NE(changes.rowOf("staged.txt"), nullptr);
  EXPECT_TRUE(changes.rowOf("staged.txt")->stageBox().get_active());
  EXPECT_EQ(changes.commitBox().commitButton().get_label(), "Commit 1 file");
  // Reloads set every box from the model without a single git write.
  for (int i = 0; i < 3; ++i) blockOn(view.git().reload());
  settle();
  EXPECT_EQ(GitRepo::letters(view.git().status.get()), (std::vector<std::string>{"A. staged.txt", "?? loose.txt"}));

  changes.rowOf("loose.txt")->stageBox().set_active(true);
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().stagedCount() == 2; }));
  settle();
  EXPECT_TRUE(changes.rowOf("loose.txt")->stageBox().get_active());
  EXPECT_TRUE(changes.stageAllBox().get_active());
  changes.stageAllBox().set_active(false);
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().stagedCount() == 0; }));
  EXPECT_FALSE(changes.stageAllBox().get_active());
  EXPECT_EQ(GitRepo::letters(view.git().status.get()), (std::vector<std::string>{"?? loose.txt", "?? staged.txt"}));
}

// Staging a change moves its row while its box has the focus, which goes with it; a commit made
// elsewhere takes the row out of the list under the focus. The next key must find nothing torn
// down.
TEST_F(GitTabTest, AStageBoxWhoseRowMovesOrGoesUnderTheFocusLeavesTheNextKeyNothingBroken) {
  const auto shop = makeProject("shop");
  root.write("shop/README.md", "r");
  root.write("shop/notes.md", "n");
  auto& view = *openProject("shop").repoView();
  auto& changes = view.changes();
  settle();
  holdTheKeyboard();
  ChangeRow* before = changes.rowOf("notes.md");
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(before->stageBox().grab_focus());
  GtkCriticals criticals;
  before->stageBox().set_active(true);
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().stagedCount() == 1; }));
  settle();
  ASSERT_EQ(changes.rowOf("notes.md"), before) << "the staged change keeps its row";
  EXPECT_TRUE(focused(before->stageBox()));
  gitIn(shop, "commit -q -m notes");
  blockOn(view.git().reload());
  settle();
  EXPECT_EQ(changes.rowOf("notes.md"), nullptr);
  g_signal_emit_by_name(window->gobj(), "move-focus", GTK_DIR_TAB_FORWARD);
  settle();
  EXPECT_EQ(criticals.count(), 0);
}

TEST_F(GitTabTest, TheCommitBoxCommitsWhatWasTypedAndTheHistoryShowsIt) {
  makeProject("shop");
  root.write("shop/a.txt", "a");
  root.write("shop/b.txt", "b");
  auto& view = *openProject("shop").repoView();
  auto& box = view.changes().commitBox();
  box.summaryField().set_text("Add a and b");
  box.descriptionField().get_buffer()->set_text("Two files");
  EXPECT_EQ(view.git().summary.get(), "Add a and b");
  EXPECT_EQ(view.git().descriptionText.get(), "Two files");
  click(box.commitButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().status.get()->changes.empty(); }));
  EXPECT_EQ(box.summaryField().get_text(), "");
  EXPECT_EQ(box.descriptionField().get_buffer()->get_text(), "");
  EXPECT_FALSE(box.commitButton().get_sensitive());
  EXPECT_EQ(view.changes().countLabel().get_text(), "0 changed files");
  click(view.tabSwitch().segment(1));
  EXPECT_EQ(view.tab(), 1);
  EXPECT_EQ(view.historyList().rowCount(), 2u);
  EXPECT_EQ(view.git().history.get().front().subject, "Add a and b");
}

TEST_F(GitTabTest, DiscardAsksFirstAndBringsBackARenamedFile) {
  const auto shop = makeProject("shop");
  root.write("shop/old.txt", "precious\n");
  gitIn(shop, "add old.txt");
  gitIn(shop, "commit -q -m old");
  gitIn(shop, "mv old.txt new.txt");
  auto& view = *openProject("shop").repoView();
  settle();
  auto* row = view.changes().rowOf("new.txt");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->letterLabel().get_text(), "R");

  click(row->discardItem());
  auto* question = dialog<GitAlert>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title().get_text(), "Discard changes to new.txt?");
  EXPECT_EQ(view.discardTarget()->path, "new.txt");
  click(question->cancelButton());
  settle();
  EXPECT_FALSE(view.discardTarget());
  EXPECT_FALSE(window->modals().isOpen());
  EXPECT_TRUE(fs::exists(shop / "new.txt"));

  click(view.changes().rowOf("new.txt")->discardItem());
  question = dialog<GitAlert>();
  ASSERT_NE(question, nullptr);
  click(question->actionButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().status.get()->changes.empty(); }));
  EXPECT_EQ(readFile(shop / "old.txt"), "precious\n");
  EXPECT_FALSE(fs::exists(shop / "new.txt"));
  EXPECT_FALSE(view.discardTarget());
}

TEST_F(GitTabTest, BranchesAreStartedFromTheAlertAndSwitchedFromTheMenu) {
  makeProject("shop");
  auto& view = *openProject("shop").repoView();
  auto& toolbar = view.toolbar();
  toolbar.actions()->activate_action("new-branch");
  EXPECT_TRUE(view.showsNewBranch());
  auto* alert = dialog<GitAlert>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title().get_text(), "New branch");
  alert->field().set_text("feature/login");
  click(alert->actionButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().status.get()->branch == "feature/login"; }));
  settle();
  EXPECT_FALSE(view.showsNewBranch());
  EXPECT_EQ(toolbar.branchTitle().get_text(), "feature/login");
  EXPECT_EQ(view.git().branches.get(), (std::vector<std::string>{"feature/login", "main"}));

  toolbar.actions()->activate_action("switch-branch", Glib::Variant<std::string>::create("main"));
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().status.get()->branch == "main"; }));

  // The next alert starts empty. A name git would refuse keeps it, with what was typed and, under
  // the field, why, which follows the typing; git is not asked.
  toolbar.actions()->activate_action("new-branch");
  alert = dialog<GitAlert>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->field().get_text(), "");
  click(alert->actionButton());
  settle();
  ASSERT_EQ(dialog<GitAlert>(), alert);
  EXPECT_TRUE(alert->problem().get_visible());
  EXPECT_EQ(alert->problem().get_text(), "Enter a name for the branch.");
  alert->field().set_text("main");
  EXPECT_EQ(alert->problem().get_text(), "A branch named \u201cmain\u201d already exists.");
  click(alert->actionButton());
  settle();
  ASSERT_EQ(dialog<GitAlert>(), alert);
  EXPECT_EQ(alert->field().get_text(), "main");
  EXPECT_FALSE(view.git().isBusy.get());
  EXPECT_FALSE(view.errorBanner().get_visible());
  alert->field().set_text("main-2");
  EXPECT_FALSE(alert->problem().get_visible());
}

// Names whose short form misleads git (a tag of the same name, "heads/v1" beside "v1") and a
// name that is not UTF-8: each item of the menu switches to its own branch.
TEST_F(GitTabTest, EveryBranchInTheMenuIsSwitchedTo) {
  const auto shop = makeProject("shop");
  const std::vector<std::string> names{"caf\xe9", "heads/v1", "main", "t1", "v1"};
  gitIn(shop, "tag t1");
  for (const auto& name : names)
    if (name != "main") gitIn(shop, "branch " + CommandBuilder::quote(name));
  auto& view = *openProject("shop").repoView();
  auto& toolbar = view.toolbar();
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().branches.get() == names; }));

  auto& menu = toolbar.branches();
  toolbar.branchMenu().popup();
  settle();
  ASSERT_EQ(menu.listed(), names);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    toolbar.branchMenu().popup();
    settle();
    ASSERT_NE(menu.rowOf(name), nullptr);
    click(*menu.rowOf(name));
    EXPECT_TRUE(waitUntil([&] { return gitIn(shop, "branch --show-current") == name + "\n"; }));
    EXPECT_TRUE(settled(view.git(), [] { return true; }));
    EXPECT_FALSE(view.errorBanner().get_visible());
  }
}

// A push to a remote that does not answer goes on when the tab goes: back on the Git tab the
// toolbar still rests while it runs, and its failure shows once it ends.
// A rebase stopped by a conflict leaves HEAD detached: the tab says a rebase is going on, and of
// what, rather than passing for an ordinary detached HEAD.
TEST_F(GitTabTest, ARebaseStoppedByAConflictIsToldAboveTheChanges) {
  const auto folder = makeProject("shop");
  root.write("shop/conflict.txt", "base\n");
  gitIn(folder, "add -A && git commit -q -m base && git switch -q -c feature");
  root.write("shop/conflict.txt", "feature\n");
  gitIn(folder, "commit -q -am feature && git switch -q main");
  root.write("shop/conflict.txt", "main\n");
  gitIn(folder, "commit -q -am main && git switch -q feature");
  const std::string onto = gitIn(folder, "rev-parse --short=7 main").substr(0, 7);
  gitIn(folder, "rebase main");

  auto& panel = openProject("shop");
  ASSERT_NE(panel.repoView(), nullptr);
  auto& view = *panel.repoView();
  EXPECT_TRUE(view.operationLine().get_visible());
  EXPECT_EQ(view.operationText().get_text().raw(),
            "Rebase in progress: feature onto " + onto + ". Fix the conflicts, then run git rebase --continue.");

  // Once it is over, the line goes.
  gitIn(folder, "rebase --abort");
  blockOn(view.git().reload());
  EXPECT_FALSE(view.operationLine().get_visible());
}

TEST_F(GitTabTest, AnOperationOutlivesTheTabItWasStartedOn) {
  const auto shop = makeProject("shop");
  const auto answer = remoteFolder / "answer";
  const auto ssh = remoteFolder.writeScript(
      "ssh", "while [ ! -e " + CommandBuilder::quote(answer.string()) +
                 " ]; do sleep 0.05; done\necho 'fatal: the remote did not answer' >&2\nexit 128");
  gitIn(shop, "remote add origin ssh://example.invalid/shop.git");
  gitIn(shop, "config core.sshCommand " + CommandBuilder::quote(ssh.string()));
  auto* view = openProject("shop").repoView();
  ASSERT_NE(view, nullptr);
  click(view->toolbar().pushButton());
  ASSERT_TRUE(view->git().isBusy.get());

  model->detailTab.set(DetailTab::overview);
  settle();
  EXPECT_EQ(findFirst<RepoView>(*window->page()), nullptr);
  model->detailTab.set(DetailTab::git);
  settle();
  auto* panel = findFirst<GitPanelView>(*window->page());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(waitUntil([&] { return panel->repoView() != nullptr; }));
  view = panel->repoView();
  EXPECT_TRUE(view->git().isBusy.get());
  EXPECT_FALSE(view->toolbar().pushButton().get_sensitive());
  EXPECT_FALSE(view->toolbar().fetchButton().get_sensitive());

  remoteFolder.write("answer", "");
  ASSERT_TRUE(settled(view->git(), [&] { return view->errorBanner().get_visible(); }));
  EXPECT_NE(std::string(view->errorText().get_text()).find("the remote did not answer"), std::string::npos);
  EXPECT_TRUE(view->toolbar().pushButton().get_sensitive());
}

TEST_F(GitTabTest, ADivergedPullOffersMergeOrRebaseAndPushReachesTheRemote) {
  const auto shop = divergedClone();

  auto& view = *openProject("shop").repoView();
  EXPECT_FALSE(view.errorBanner().get_visible());
  click(view.toolbar().fetchButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.toolbar().behindBadge().get_visible(); }));
  EXPECT_EQ(view.toolbar().behindBadge().get_text(), "\u21931");
  EXPECT_EQ(view.toolbar().aheadBadge().get_text(), "\u21911");

  click(view.toolbar().pullButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.errorBanner().get_visible(); }));
  // It says what can be done next, as well as what happened.
  EXPECT_EQ(view.errorText().get_text(),
            "Can't fast-forward: your branch and the remote have diverged. Choose Merge or Rebase to bring them "
            "together, or set \u201cWhen you press Pull\u201d in Settings.");
  EXPECT_TRUE(view.mergeButton().get_visible());
  EXPECT_TRUE(view.rebaseButton().get_visible());
  click(view.rebaseButton());
  ASSERT_TRUE(settled(view.git(), [&] { return !view.errorBanner().get_visible(); }));
  EXPECT_TRUE(fs::exists(shop / "theirs.txt"));
  EXPECT_EQ(view.toolbar().aheadBadge().get_text(), "\u21911");
  EXPECT_FALSE(view.toolbar().behindBadge().get_visible());

  click(view.toolbar().pushButton());
  ASSERT_TRUE(settled(view.git(), [&] { return !view.toolbar().aheadBadge().get_visible(); }));
  EXPECT_EQ(gitIn(remoteFolder / "remote.git", "log -1 --format=%s main"), "mine\n");
}

// Commits that arrive above the newest one shown (here by a pull) are shown, not kept above the
// rows in sight.
TEST_F(GitTabTest, TheHistoryShowingTheNewestCommitStillShowsTheNewestAfterAPull) {
  gitIn(remoteFolder.path(), "init -q --bare -b main remote.git");
  gitIn(root.path(), "clone -q " + CommandBuilder::quote((remoteFolder / "remote.git").string()) + " shop");
  const auto shop = root / "shop";
  root.write("shop/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
  gitIn(shop, "add -A && git commit -q -m first");
  for (int number = 2; number <= 20; ++number) gitIn(shop, "commit -q --allow-empty -m step" + std::to_string(number));
  gitIn(shop, "push -q -u origin main");
  gitIn(remoteFolder.path(), "clone -q remote.git theirs");
  gitIn(remoteFolder / "theirs", "commit -q --allow-empty -m theirs && git push -q");

  auto& view = *openProject("shop").repoView();
  click(view.tabSwitch().segment(1));
  const auto scroll = view.historyList().list().get_vadjustment();
  ASSERT_TRUE(waitUntil([&] { return scroll->get_upper() > scroll->get_page_size() && scroll->get_page_size() > 0; }));
  ASSERT_EQ(scroll->get_value(), 0);
  click(view.toolbar().pullButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.historyList().rowCount() == 21; }));
  settle();
  EXPECT_EQ(view.git().history.get().front().subject, "theirs");
  EXPECT_EQ(scroll->get_value(), 0);
}

TEST_F(GitTabTest, TheMergeChoiceAndTheDismissButton) {
  const auto shop = divergedClone();

  auto& view = *openProject("shop").repoView();
  click(view.toolbar().pullButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.mergeButton().get_visible(); }));
  click(view.dismissButton());
  EXPECT_FALSE(view.errorBanner().get_visible());
  EXPECT_FALSE(view.git().pendingPullChoice.get());
  // With merge as the default strategy, Pull merges at once.
  model->settings().settings().modify([](AppSettings& s) { s.defaultPullStrategy = PullPreference::merge; });
  click(view.toolbar().pullButton());
  ASSERT_TRUE(settled(view.git(), [&] { return fs::exists(shop / "theirs.txt"); }));
  EXPECT_FALSE(view.errorBanner().get_visible());
  EXPECT_EQ(view.toolbar().aheadBadge().get_text(), "\u21912");
}

// A merge chosen after a refused pull fails for want of a name and email: the banner says so
// in a sentence, with git's lines under Details, and offers to set them up in place of a Merge
// and Rebase that would fail the same way; set, Pull offers the merge again, which goes through.
TEST_F(GitTabTest, AMergeWithoutAnIdentityOffersToSetItUpInsteadOfMergingAgain) {
  const auto shop = divergedClone();
  IsolatedGitConfig config;
  // Nothing for git to guess a name or an address from, whatever the machine's.
  gitIn(shop, "config user.useConfigOnly true");
  auto& view = *openProject("shop").repoView();
  click(view.toolbar().pullButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.mergeButton().get_visible(); }));
  click(view.mergeButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.bannerSetUpButton().get_visible(); }));
  EXPECT_EQ(view.errorText().get_text(),
            "Git doesn't know your name and email yet, so it can't make the commit. Set them up, then try again.");
  EXPECT_TRUE(view.errorDetailsButton().is_visible());
  EXPECT_NE(std::string(view.errorDetailsText().get_text()).find("*** Please tell me who you are."), std::string::npos);
  EXPECT_FALSE(view.mergeButton().get_visible());
  EXPECT_FALSE(view.rebaseButton().get_visible());
  // One way to set them up, in the banner.
  EXPECT_FALSE(view.identityPrompt().get_visible());

  click(view.bannerSetUpButton());
  auto* sheet = dialog<IdentitySheet>();
  ASSERT_NE(sheet, nullptr);
  sheet->nameField().set_text("Ada Lovelace");
  sheet->emailField().set_text("ada@example.com");
  sheet->thisRepositoryOnly().set_active(true);
  click(sheet->saveButton());
  ASSERT_TRUE(settled(view.git(), [&] { return !view.errorBanner().get_visible(); }));
  click(view.toolbar().pullButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.mergeButton().get_visible(); }));
  click(view.mergeButton());
  ASSERT_TRUE(settled(view.git(), [&] { return fs::exists(shop / "theirs.txt"); }));
  EXPECT_FALSE(view.errorBanner().get_visible());
  EXPECT_EQ(gitIn(shop, "log -1 --format=%an"), "Ada Lovelace\n");
}

// A stash that conflicted, its file staged with its markers: the commit is refused, naming the
// file, and "Commit anyway" commits the markers for one who means to keep them.
TEST_F(GitTabTest, MarkersLeftFromAStashAreCommittedOnlyWhenKeptOnPurpose) {
  const auto shop = makeProject("shop");
  popAConflictingStash(shop);
  const auto head = gitIn(shop, "rev-parse HEAD");
  auto& view = *openProject("shop").repoView();
  auto& changes = view.changes();
  settle();
  ASSERT_NE(changes.rowOf("f"), nullptr);
  changes.rowOf("f")->stageBox().set_active(true);
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().stagedForCommit() == 1; }));
  EXPECT_TRUE(view.git().status.get()->changes.front().isInConflict());
  EXPECT_FALSE(view.commitAnywayButton().get_visible());

  view.git().summary.set("Pop the stash");
  click(changes.commitBox().commitButton());
  ASSERT_TRUE(settled(view.git(), [&] { return view.errorBanner().get_visible(); }));
  EXPECT_EQ(view.errorText().get_text(),
            "Can't commit while f still holds conflict markers. Remove them, or commit anyway to keep them.");
  EXPECT_TRUE(view.commitAnywayButton().get_visible());
  EXPECT_FALSE(view.mergeButton().get_visible());
  EXPECT_EQ(gitIn(shop, "rev-parse HEAD"), head);

  click(view.commitAnywayButton());
  ASSERT_TRUE(settled(view.git(), [&] { return !view.errorBanner().get_visible(); }));
  EXPECT_NE(gitIn(shop, "show HEAD:f").find("<<<<<<< Updated upstream"), std::string::npos);
  EXPECT_EQ(gitIn(shop, "log -1 --format=%s"), "Pop the stash\n");
  EXPECT_TRUE(view.git().status.get()->changes.empty());
}

TEST_F(GitTabTest, TheIdentitySheetWritesTheGlobalOrTheRepositorysConfiguration) {
  const auto shop = makeProject("shop");
  IsolatedGitConfig config;
  auto& view = *openProject("shop").repoView();
  ASSERT_TRUE(settled(view.git(), [&] { return view.identityPrompt().get_visible(); }));

  click(view.setUpButton());
  auto* sheet = dialog<IdentitySheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->nameField().get_text(), "");
  EXPECT_FALSE(sheet->saveButton().get_sensitive());
  sheet->nameField().set_text("  Ada Lovelace\t");
  EXPECT_FALSE(sheet->saveButton().get_sensitive());
  sheet->emailField().set_text("ada@example.com");
  EXPECT_TRUE(sheet->allRepositories().get_active());
  // Drawn as two options of which one is chosen, they read as such.
  for (Gtk::CheckButton* scope : {&sheet->allRepositories(), &sheet->thisRepositoryOnly()})
    EXPECT_EQ(gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(scope->gobj())), GTK_ACCESSIBLE_ROLE_RADIO);
  click(sheet->cancelButton());
  settle();
  EXPECT_FALSE(window->modals().isOpen());
  EXPECT_EQ(readFile(config.file()), "");

  click(view.toolbar().identityButton());
  sheet = dialog<IdentitySheet>();
  ASSERT_NE(sheet, nullptr);
  sheet->nameField().set_text("  Ada Lovelace\t");
  sheet->emailField().set_text("ada@example.com");
  sheet->thisRepositoryOnly().set_active(true);
  click(sheet->saveButton());
  ASSERT_TRUE(settled(view.git(), [&] { return !view.identityPrompt().get_visible(); }));
  EXPECT_EQ(gitIn(shop, "config --local user.name"), "Ada Lovelace\n");
  EXPECT_EQ(readFile(config.file()), "");

  click(view.toolbar().identityButton());
  sheet = dialog<IdentitySheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->nameField().get_text(), "Ada Lovelace");  // starts from what the repository resolves
  EXPECT_TRUE(sheet->allRepositories().get_active());
  sheet->nameField().set_text("Grace Hopper");
  sheet->emailField().set_text("grace@example.com");
  click(sheet->saveButton());
  ASSERT_TRUE(settled(view.git(), [&] { return readFile(config.file()).find("Grace Hopper") != std::string::npos; }));
  EXPECT_NE(readFile(config.file()).find("grace@example.com"), std::string::npos);
}

TEST_F(GitTabTest, AFolderWithSeveralRepositoriesOffersAPicker) {
  for (const std::string name : {"web", "apps/api", "apps/worker"}) {
    root.makeFolder("mono/" + name);
    gitIn(root / "mono" / name, "init -q -b main");
    root.write("mono/" + name + "/" + "file.txt", name);
  }
  auto& panel = open(AppPage::folder((root / "mono").string()));
  ASSERT_EQ(panel.repos().size(), 3u);
  EXPECT_TRUE(panel.pickerRow().get_visible());
  auto items = std::dynamic_pointer_cast<Gtk::StringList>(panel.picker().get_model());
  ASSERT_TRUE(items);
  EXPECT_EQ(items->get_string(0), "apps/api");
  EXPECT_EQ(items->get_string(1), "apps/worker");
  EXPECT_EQ(items->get_string(2), "web");
  ASSERT_NE(panel.repoView(), nullptr);
  EXPECT_EQ(panel.repoView()->git().repo, root / "mono/apps/api");
  const auto first = panel.repoView()->gitModel();

  click(panel.repoView()->tabSwitch().segment(1));
  panel.picker().set_selected(1);
  ASSERT_NE(panel.repoView(), nullptr);
  EXPECT_EQ(panel.repoView()->git().repo, root / "mono/apps/worker");
  EXPECT_TRUE(loaded(*panel.repoView()));
  panel.picker().set_selected(0);
  EXPECT_NE(panel.repoView()->gitModel(), first);
  EXPECT_EQ(panel.repoView()->tab(), 0);
  EXPECT_TRUE(loaded(*panel.repoView()));
}

// A key acts on the change whose box has the focus, not on the one picked before, and the focus
// coming to a box picks its change. Staged, the change moves to the top, and the focus with it.
TEST_F(GitTabTest, KeysActOnTheChangeWhoseBoxHasTheFocus) {
  makeProject("shop");
  for (const std::string name : {"a.txt", "b.txt", "c.txt"}) root.write("shop/" + name, name + "\n");
  auto& view = *openProject("shop").repoView();
  auto& changes = view.changes();
  settle();
  changes.selection().set_selected(0);
  ASSERT_TRUE(waitUntil([&] { return changes.diffView().text().find("+a.txt") != std::string::npos; }));
  holdTheKeyboard();
  ASSERT_TRUE(changes.rowOf("c.txt")->stageBox().grab_focus());
  EXPECT_TRUE(waitUntil([&] { return changes.diffView().text().find("+c.txt") != std::string::npos; }))
      << "the focused change's diff never showed";
  EXPECT_EQ(changes.selection().get_selected(), 2u);

  EXPECT_TRUE(changes.pressed(GDK_KEY_space));
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().stagedCount() == 1; }));
  EXPECT_EQ(GitRepo::letters(view.git().status.get()), (std::vector<std::string>{"A. c.txt", "?? a.txt", "?? b.txt"}));
  settle();
  ASSERT_NE(changes.rowOf("c.txt"), nullptr);
  EXPECT_TRUE(focused(changes.rowOf("c.txt")->stageBox()));
  EXPECT_TRUE(changes.pressed(GDK_KEY_Delete));
  ASSERT_TRUE(view.discardTarget());
  EXPECT_EQ(view.discardTarget()->path, "c.txt");
}

// The arrows look around and change nothing: on the stage-all box they move on, in the list they
// go from change to change, on the changes' boxes, and Right goes to the picked change's diff,
// which the arrows read line by line and which is one stop of Tab (none while it is empty).
TEST_F(GitTabTest, ArrowsLookAroundTheChangesAndTheirDiff) {
  makeProject("shop");
  std::string lines;
  for (int number = 1; number <= 60; ++number) lines += "line " + std::to_string(number) + "\n";
  root.write("shop/a.txt", lines);
  root.write("shop/b.txt", "b\n");
  auto& view = *openProject("shop").repoView();
  auto& changes = view.changes();
  settle();
  holdTheKeyboard();

  ASSERT_TRUE(changes.stageAllBox().grab_focus());
  for (const auto arrow : {GTK_DIR_DOWN, GTK_DIR_UP, GTK_DIR_LEFT, GTK_DIR_RIGHT}) {
    ASSERT_TRUE(changes.stageAllBox().grab_focus());
    moveFocus(arrow);
    EXPECT_FALSE(view.git().isBusy.get()) << "an arrow key started staging";
    EXPECT_FALSE(changes.stageAllBox().get_active());
  }
  EXPECT_EQ(view.git().stagedCount(), 0);

  ASSERT_TRUE(changes.rowOf("b.txt")->stageBox().grab_focus());
  arrowIn(changes.fileList(), Gtk::DirectionType::UP);
  EXPECT_TRUE(focused(changes.rowOf("a.txt")->stageBox())) << "Up did not reach the first change's box";
  ASSERT_TRUE(waitUntil([&] { return changes.diffView().lineCount() > 60; }));

  bool rightTaken = false;
  withTheKeyboard([&] { rightTaken = changes.pressed(GDK_KEY_Right); });
  EXPECT_TRUE(rightTaken);
  const auto lineShown = [&] {
    Gtk::Widget* focus = window->get_focus();
    return focus && focus->is_ancestor(changes.diffView()) ? AccessibleName::given(*focus) : std::string("(not a line)");
  };
  const std::string text = changes.diffView().text();
  EXPECT_EQ(lineShown(), text.substr(0, text.find('\n')));
  for (int step = 0; step < 6; ++step) arrowIn(changes.diffView().list(), Gtk::DirectionType::DOWN);
  EXPECT_EQ(lineShown(), "+line 1");
  arrowIn(changes.diffView().list(), Gtk::DirectionType::DOWN);
  EXPECT_EQ(lineShown(), "+line 2");

  moveFocus(GTK_DIR_TAB_FORWARD);
  EXPECT_TRUE(FocusSuccession::holds(changes.commitBox().summaryField())) << "Tab stayed in the diff";
  moveFocus(GTK_DIR_TAB_BACKWARD);
  EXPECT_EQ(lineShown(), "+line 2");

  view.git().diffText.set("");
  ASSERT_TRUE(changes.commitBox().summaryField().grab_focus());
  moveFocus(GTK_DIR_TAB_BACKWARD);
  EXPECT_TRUE(FocusSuccession::holds(changes.fileList())) << "Shift+Tab did not pass the empty diff";
}

// A line of code longer than the diff is wide wraps under itself: in the narrowest window,
// where the diff stands under the list, its end shows without scrolling across.
TEST_F(GitTabTest, ALongLineOfCodeShowsToItsEndInTheNarrowestWindow) {
  makeProject("shop");
  const std::string line =
      "  const checkoutSummary = buildCheckoutSummary({ cart, shippingAddress, billingAddress, paymentMethod, "
      "couponCode, giftWrap: true, deliveryWindow: preferredWindow, locale }); // the end";
  root.write("shop/src/checkout.ts", "export function checkout() {\n" + line + "\n}\n");
  auto& view = *openProject("shop").repoView();
  window->set_default_size(960, 640);
  auto& changes = view.changes();
  changes.selection().set_selected(0);
  ASSERT_TRUE(waitUntil([&] { return changes.diffView().text().find(line) != std::string::npos; }));
  settle();
  ASSERT_TRUE(changes.stacksDiff());
  Gtk::Label* row = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (auto* label : findAll<Gtk::Label>(changes.diffView().list()))
      if (label->get_text().raw() == "+" + line) row = label;
    return row != nullptr;
  }));
  auto& scroller = changes.diffView().scroller();
  graphene_rect_t bounds{};
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(row->gobj()), GTK_WIDGET(scroller.gobj()), &bounds));
  EXPECT_LE(bounds.origin.x + bounds.size.width, scroller.get_width()) << "the line runs past the diff's edge";
  int textWidth = 0, textHeight = 0;
  row->get_layout()->get_pixel_size(textWidth, textHeight);
  EXPECT_LE(textWidth, row->get_width()) << "the line's end is cut";
  EXPECT_GT(row->get_layout()->get_line_count(), 1) << "the line does not wrap";
}

// With the desktop's text at 1.5 in the narrowest window, beside the AI panel, the toolbar's
// buttons go onto lines of their own rather than run past the page's edge under the panel.
TEST_F(GitTabTest, WithLargeTextBesideTheAIPanelTheToolbarKeepsToThePage) {
  makeProject("shop");
  DesktopTextScale large(1.5);
  start();
  model->aiPanelProjectID.set(projectNamed("shop").id);
  auto& view = *openProject("shop").repoView();
  window->set_default_size(960, 640);
  auto* page = findFirst<ProjectDetailView>(*window->page());
  ASSERT_NE(page, nullptr);
  // The page keeps the same margin on both sides of the view, and the toolbar lies inside it.
  graphene_rect_t identity{}, shown{};
  const auto keepsToThePage = [&] {
    waitForFrames(*window, 1);
    auto* scroller = GTK_WIDGET(page->scroller().gobj());
    return gtk_widget_compute_bounds(GTK_WIDGET(view.toolbar().identityButton().gobj()), scroller, &identity) &&
           gtk_widget_compute_bounds(GTK_WIDGET(view.gobj()), scroller, &shown) &&
           identity.origin.x + identity.size.width <= shown.origin.x + shown.size.width &&
           shown.origin.x + shown.size.width + shown.origin.x <= page->scroller().get_width();
  };
  EXPECT_TRUE(waitUntil(keepsToThePage)) << "the identity button ends at " << identity.origin.x + identity.size.width
                                         << ", the view spans " << shown.origin.x << " to "
                                         << shown.origin.x + shown.size.width << " of " << page->scroller().get_width();
}

// The branch menu lists many branches within the window and finds one by what is typed. Choosing
// one gives the focus back to the menu's button, which keeps it while the switch runs; "New
// branch…" opens the dialog on its name field, and Create gives the focus back to the button
// too.
TEST_F(GitTabTest, TheBranchMenuFindsABranchAndGivesTheFocusBack) {
  const auto shop = makeProject("shop");
  std::string refs;
  for (int number = 0; number < 400; ++number) refs += "create refs/heads/topic-" + std::to_string(number) + " HEAD\n";
  root.write("refs.txt", refs);
  gitIn(shop, "update-ref --stdin < " + CommandBuilder::quote((root / "refs.txt").string()));
  gitIn(shop, "branch feature");
  auto& view = *openProject("shop").repoView();
  auto& toolbar = view.toolbar();
  auto& menu = toolbar.branches();
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().branches.get().size() == 402; }));
  holdTheKeyboard();
  window->set_default_size(960, 640);
  settle();

  ASSERT_TRUE(toolbar.branchMenu().grab_focus());
  openMenu(toolbar.branchMenu());
  EXPECT_TRUE(FocusSuccession::holds(menu.filterField())) << "the menu does not open on its filter";
  EXPECT_EQ(menu.listed().size(), 402u);
  EXPECT_LE(menu.get_height(), window->get_height()) << "the menu runs past the window";
  menu.filterField().set_text("FEAT");
  EXPECT_EQ(menu.listed(), std::vector<std::string>{"feature"});
  // Another window that takes the keyboard closes the menu.
  moveFocus(
      GTK_DIR_TAB_FORWARD,
      [&] {
        if (!menuOpen(toolbar.branchMenu())) openMenu(toolbar.branchMenu());
        menu.filterField().set_text("FEAT");
      },
      [&] { return menuOpen(toolbar.branchMenu()); });
  ASSERT_NE(menu.rowOf("feature"), nullptr);
  EXPECT_EQ(window->get_focus(), menu.rowOf("feature"));

  click(*menu.rowOf("feature"));
  EXPECT_TRUE(view.git().isBusy.get());
  EXPECT_TRUE(FocusSuccession::holds(toolbar.branchMenu())) << "the focus did not come back to the menu";
  EXPECT_TRUE(Resting::rests(toolbar.branchMenu()));
  EXPECT_FALSE(toolbar.fetchButton().get_sensitive());
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().status.get()->branch == "feature"; }));
  settle();
  EXPECT_TRUE(FocusSuccession::holds(toolbar.branchMenu()));

  openMenu(toolbar.branchMenu());
  click(menu.newBranchItem());
  auto* alert = dialog<GitAlert>();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(FocusSuccession::holds(alert->field())) << "the dialog does not open on its name field";
  alert->field().set_text("login");
  g_signal_emit_by_name(alert->field().gobj(), "activate");
  EXPECT_TRUE(FocusSuccession::holds(toolbar.branchMenu())) << "Create did not give the focus back to the menu";
  ASSERT_TRUE(settled(view.git(), [&] { return view.git().status.get()->branch == "login"; }));
  settle();
  EXPECT_TRUE(FocusSuccession::holds(toolbar.branchMenu()));
}

// Pictures of the tab for a person to look at (only when QUOR_SHOTS_DIR names a folder): the
// changes with a diff, the history, the banner and prompt, and the dialogs, in light, dark and
// a second theme.
TEST_F(GitTabTest, Screenshots) {
  const auto folder = shotsFolder();
  if (folder.empty()) GTEST_SKIP() << "QUOR_SHOTS_DIR is not set";
  const auto shop = makeProject("shop");
  for (int i = 1; i <= 4; ++i) gitIn(shop, "commit -q --allow-empty -m " + CommandBuilder::quote("Step " + std::to_string(i) + " of the checkout flow"));
  root.write("shop/src/app/checkout/components/PaymentForm.tsx",
             "export function PaymentForm() {\n  return <form className=\"payment\">\n    <input name=\"card\" />\n  </form>;\n}\n");
  gitIn(shop, "add -A && git commit -q -m 'Add the payment form'");
  root.write("shop/src/app/checkout/components/PaymentForm.tsx",
             "export function PaymentForm({ total }: { total: number }) {\n  return <form className=\"payment\">\n    <input name=\"card\" autoComplete=\"cc-number\" />\n    <button>Pay {total}</button>\n  </form>;\n}\n");
  root.write("shop/README.md", "# Shop\n\nRun it with `npm run dev`.\n");
  gitIn(shop, "add README.md");
  root.write("shop/.env.example", "API_URL=http://localhost:3000\n");
  root.write("shop/src/lib/very/deeply/nested/folder/with/a/long/path/to/the/money-formatter.ts", "export {}\n");
  auto& view = *openProject("shop").repoView();
  holdTheKeyboard();  // the window past its walkthrough and active, where popovers open
  view.changes().selection().set_selected(0);
  ASSERT_TRUE(waitUntil([&] { return !view.changes().diffView().showsPlaceholder(); }));
  const auto shoot = [&](const std::string& name) {
    settle();
    waitUntil([] { return false; }, 600);
    EXPECT_TRUE(screenshot(*window, folder / ("git-" + name + ".png"))) << name;
  };
  const auto theme = [&](ThemeID id, AppearanceMode appearance) {
    model->settings().settings().modify([&](AppSettings& s) {
      s.theme = id;
      s.appearance = appearance;
    });
  };
  theme(ThemeID::ember, AppearanceMode::light);
  shoot("changes-light");
  theme(ThemeID::ember, AppearanceMode::dark);
  shoot("changes-dark");
  // Lines picked with the pointer, over added and removed lines alike.
  view.changes().diffView().pick(6, 9);
  shoot("diff-picked-dark");
  theme(ThemeID::ember, AppearanceMode::light);
  shoot("diff-picked-light");
  view.changes().diffView().pick(std::nullopt, std::nullopt);
  theme(ThemeID::ember, AppearanceMode::dark);
  theme(ThemeID::ocean, AppearanceMode::dark);
  shoot("changes-ocean-dark");
  theme(ThemeID::forest, AppearanceMode::light);
  shoot("changes-forest-light");
  theme(ThemeID::ember, AppearanceMode::light);
  click(view.tabSwitch().segment(1));
  shoot("history-light");
  theme(ThemeID::ember, AppearanceMode::dark);
  shoot("history-dark");
  click(view.tabSwitch().segment(0));
  openMenu(view.toolbar().branchMenu());
  auto* menu = view.toolbar().branchMenu().get_popover();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(waitUntil([&] { return menu->get_mapped() && menu->get_height() > 0; }));
  waitUntil([] { return false; }, 600);
  EXPECT_TRUE(screenshot(*menu, folder / "git-branch-menu-dark.png"));
  view.toolbar().branchMenu().popdown();
  theme(ThemeID::ember, AppearanceMode::light);

  view.git().errorKind.set(GitError::Case::cannotFastForward);
  view.git().errorMessage.set("Can't fast-forward: your branch and the remote have diverged.");
  view.git().pendingPullChoice.set(true);
  view.git().identity.set(GitIdentity{});
  shoot("banner-light");
  view.git().pendingPullChoice.set(false);
  view.git().errorKind.set(GitError::Case::markersLeft);
  view.git().errorMessage.set(GitError::markersLeft({"src/app/checkout/components/PaymentForm.tsx"}).errorDescription());
  shoot("banner-markers-light");
  theme(ThemeID::ember, AppearanceMode::dark);
  shoot("banner-markers-dark");
  theme(ThemeID::ember, AppearanceMode::light);
  view.git().errorKind.set(GitError::Case::cannotFastForward);
  view.git().errorMessage.set("Can't fast-forward: your branch and the remote have diverged.");
  view.askDiscard(view.git().status.get()->changes.front());
  shoot("discard-light");
  model->modal.set(std::nullopt);
  view.showNewBranchAlert();
  shoot("new-branch-light");
  model->modal.set(std::nullopt);
  view.showIdentityForm();
  shoot("identity-light");
  theme(ThemeID::ember, AppearanceMode::dark);
  shoot("identity-dark");

  theme(ThemeID::ember, AppearanceMode::light);
  for (const std::string name : {"web", "apps/api"}) {
    root.makeFolder("mono/" + name);
    gitIn(root / "mono" / name, "init -q -b main");
  }
  open(AppPage::folder((root / "mono").string()));
  shoot("picker-light");
  root.makeFolder("plain");
  open(AppPage::folder((root / "plain").string()));
  shoot("empty-light");
}

}  // namespace
}  // namespace quor::test
