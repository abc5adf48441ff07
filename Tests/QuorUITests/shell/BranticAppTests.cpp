// The application over a real model on the test's bus and display: a run link handed over by a
// second launch runs a pinned project, SIGTERM then leaves none of its processes, the start
// page waits for the first scan, notification clicks open the project, and a main window
// closed, or left for the tray when quitting, is let go.
#include <adwaita.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "QuorKit/ChildProcess.hpp"
#include "QuorUI/app/RunLink.hpp"
#include "QuorUI/app/SystemNotifier.hpp"
#include "QuorUI/shell/BranticApp.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "ServiceSupport.hpp"
#include "ShellTestSupport.hpp"

namespace quor {
namespace {

class BranticAppTest : public ::testing::Test {
 protected:
  void SetUp() override { test::initGtk(); }
  void TearDown() override {
    if (app && app->model()) blockOn(app->model()->processes().stopAll());
    unsetenv("QuorStartPage");
  }

  // A project whose service announces its process group and keeps running.
  std::string addProject(const std::string& name) {
    projects.write(name + "/Procfile", "web: echo group $$; sleep 600 & wait\n");
    return (projects / name).string();
  }

  void start(std::vector<std::string> pins = {}) {
    AppModel::Parts parts;
    parts.settings = std::make_unique<SettingsStore>(support / "settings.json");
    // The global key belongs to the hot key tests, which share the display.
    parts.settings->settings().modify([&](AppSettings& settings) {
      settings.scanRoot = projects.path();
      settings.pinnedProjectIDs = pins;
      settings.quickPanelShortcutEnabled = false;
    });
    parts.notifier = std::make_shared<test::RecordingNotifier>();
    parts.tasksFile = support / "tasks.json";
    parts.snapshotDirectory = support.path();
    app = BranticApp::create(std::move(parts), applicationID.c_str());
    ASSERT_TRUE(app->register_application());
    ASSERT_NE(app->model(), nullptr) << "the first instance has started";
    EXPECT_FALSE(app->statusBar()->hotKey());
  }

  // What a second `brantic URL` does: hands the link to the first instance over the bus.
  void openFromAnotherProcess(const std::string& uri) {
    test::BusPeer peer;
    GVariant* reply = peer.call(applicationID, objectPath, "org.freedesktop.Application",
                                "Open", g_variant_new("(^as@a{sv})", std::vector<const char*>{uri.c_str(), nullptr}.data(),
                                                      g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
  }

  std::optional<pid_t> groupOf(const std::string& projectID) {
    for (const auto& [id, state] : app->model()->processes().states())
      if (id.projectID == projectID) return test::announcedGroup(app->model()->processes(), id);
    return std::nullopt;
  }

  // Tests run in parallel on one bus: each process is its own application.
  const std::string applicationID = "dev.brantic.Test" + std::to_string(getpid());
  const std::string objectPath = "/dev/brantic/Test" + std::to_string(getpid());
  test::TempDir projects;
  test::TempDir support;
  Glib::RefPtr<BranticApp> app;
};

TEST_F(BranticAppTest, ARunLinkFromASecondLaunchRunsThePinnedProjectAndSigtermLeavesNothing) {
  const auto shop = addProject("Shop");
  start({shop});
  // Before the first scan the link waits; the scan then runs it.
  openFromAnotherProcess(RunLink::make(shop));
  blockOn(app->model()->refresh());
  ASSERT_TRUE(test::eventually([&] { return groupOf(shop).has_value(); }));
  const pid_t group = *groupOf(shop);

  std::raise(SIGTERM);
  ASSERT_TRUE(test::eventually([&] { return app->model()->processes().runningCount() == 0; }));
  EXPECT_TRUE(test::eventually([&] { return !groupIsAlive(group); }));
}

TEST_F(BranticAppTest, AProjectStartPageOpensOnlyAfterTheFirstScan) {
  const auto shop = addProject("Shop");
  setenv("QuorStartPage", "project-ai:Shop", 1);
  start();
  app->model()->showMainWindow();
  EXPECT_EQ(app->model()->page.get(), AppPage::home()) << "no projects before the first scan";
  ASSERT_TRUE(test::eventually([&] { return app->model()->page.get() == AppPage::project(shop); }));
  EXPECT_EQ(app->model()->aiPanelProjectID.get(), shop);
  EXPECT_EQ(app->get_windows().size(), 1u);
}

TEST_F(BranticAppTest, ClickingANotificationOpensItsProjectInAMainWindow) {
  const auto shop = addProject("Shop");
  start();
  blockOn(app->model()->refresh());
  EXPECT_TRUE(app->get_windows().empty());
  app->activate_action(std::string(SystemNotifier::openProjectAction), Glib::Variant<Glib::ustring>::create(shop));
  EXPECT_EQ(app->model()->page.get(), AppPage::project(shop));
  EXPECT_EQ(app->get_windows().size(), 1u);
  // The browser button takes nothing but a local server's address; this one is dropped.
  app->activate_action(std::string(SystemNotifier::openBrowserAction),
                       Glib::Variant<Glib::ustring>::create("file:///etc/passwd"));
}

TEST_F(BranticAppTest, AMainWindowClosedOrLeftForTheTrayIsLetGo) {
  start();
  test::startLongService(app->model()->processes(), projects, "web");
  for (const bool keepRunning : {false, true}) {
    SCOPED_TRACE(keepRunning ? "Keep Running in Tray" : "closed");
    app->model()->showMainWindow();
    ASSERT_EQ(app->get_windows().size(), 1u);
    Gtk::Window* window = app->get_windows().front();
    // Empty once the window's own object is gone.
    const sigc::slot<void()> whileWindowLives = sigc::track_object([] {}, *window);
    if (keepRunning) {
      app->quitGuard()->request(QuitGuard::Path::user);
      ASSERT_NE(app->quitGuard()->question(), nullptr);
      adw_message_dialog_response(ADW_MESSAGE_DIALOG(app->quitGuard()->question()),
                                  std::string(QuitConfirmation::responseID(QuitChoice::keepRunning)).c_str());
    } else {
      window->close();
    }
    EXPECT_TRUE(test::eventually([&] { return whileWindowLives.empty(); }));
    EXPECT_TRUE(app->get_windows().empty());
  }
  EXPECT_EQ(app->model()->processes().runningCount(), 1);
}

// Asked from the quick panel with the window closed, the quit question opens the main window
// and stands over it: a question over no window stands wherever the desktop puts a new one, and
// a cancel would leave no window to give the keyboard back to. With no tray on the desktop it
// says where keeping running goes.
TEST_F(BranticAppTest, TheQuitQuestionStandsOverTheMainWindowAndWithoutATraySaysWhereKeepingRunningGoes) {
  start();
  test::startLongService(app->model()->processes(), projects, "web");
  app->statusBar()->togglePanel();
  ASSERT_TRUE(test::eventually([&] { return app->statusBar()->panel().get_mapped(); }));
  app->quitGuard()->request(QuitGuard::Path::user);
  auto* question = ADW_MESSAGE_DIALOG(app->quitGuard()->question());
  ASSERT_NE(question, nullptr);
  Gtk::Window* main = nullptr;
  for (auto* window : app->get_windows())
    if (window->gobj() != GTK_WINDOW(question)) main = window;
  ASSERT_NE(main, nullptr) << "no main window to ask over";
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(question)), main->gobj());
  EXPECT_EQ(std::string_view(adw_message_dialog_get_body(question)), QuitConfirmation::informativeTextWithoutTray);
  EXPECT_STREQ(adw_message_dialog_get_response_label(
                   question, std::string(QuitConfirmation::responseID(QuitChoice::keepRunning)).c_str()),
               "Keep Running in Background");
  adw_message_dialog_response(question, std::string(QuitConfirmation::responseID(QuitChoice::cancel)).c_str());
  EXPECT_EQ(app->quitGuard()->question(), nullptr);
  EXPECT_TRUE(main->get_visible());
  EXPECT_EQ(app->model()->processes().runningCount(), 1);
  main->close();
}

TEST_F(BranticAppTest, TheQuickPanelListsThePinnedProjectFromTheModel) {
  const auto shop = addProject("Shop");
  start({shop});
  blockOn(app->model()->refresh());
  app->statusBar()->togglePanel();
  auto& panel = app->statusBar()->panel();
  ASSERT_TRUE(test::eventually([&] { return panel.get_mapped(); }));
  auto* view = dynamic_cast<QuickPanelView*>(panel.get_child());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->showsEmptyState());
  EXPECT_EQ(view->listHeight(), 16 + 28 + 58);
}

}  // namespace
}  // namespace quor
