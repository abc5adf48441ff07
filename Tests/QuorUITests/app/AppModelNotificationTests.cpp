/*
 * Checks what the model tells the user and when, against a notifier and a desktop that only
 * record. The saved switch and whether the app is in front decide if an event is posted; a post
 * may land after the call returns, so tests wait for it with `eventually`. The tests with services
 * run real shell commands: a change of state in the process manager reaches the model, which
 * writes the widget snapshot and then updates its last known states, and a service that ended
 * unasked goes out as a signal. The last test needs no model and feeds pairs of states straight to
 * `ServiceEnding::between`.
 */
#include "AppModelFixture.hpp"

namespace quor::test {
namespace {

using NotificationTests = AppModelFixture;
using Auth = NotificationAuthorization;

TEST_F(NotificationTests, SwitchingOnAsksOnlyWhenUndecidedAndKeepsTheAnswer) {
  struct Case {
    Auth before, afterRequest;
    int requests;
    bool enabled;
  };
  for (auto c : {Case{Auth::notDetermined, Auth::authorized, 1, true}, Case{Auth::notDetermined, Auth::denied, 1, false},
                 Case{Auth::authorized, Auth::authorized, 0, true}, Case{Auth::denied, Auth::denied, 0, false}}) {
    // The fresh notifier must be in place before makeModel, which hands it to the model, and its
    // count of requests starts at 0. The support folder is the same for all rows, so a switch
    // saved by one row can be there when the next begins.
    notifier = std::make_shared<RecordingNotifier>();
    notifier->status = c.before;
    notifier->statusAfterRequest = c.afterRequest;
    makeModel();
    blockOn(model->setNotificationsEnabled(true));
    EXPECT_EQ(notifier->requests, c.requests);
    EXPECT_EQ(model->currentSettings().notificationsEnabled, c.enabled);
    // In the rows that ask nothing both states are the same, so this also checks that the model
    // read the status without a request.
    EXPECT_EQ(model->notificationStatus.get(), c.afterRequest);
  }
  // Undecided again, which would bring up the question when switching on; switching off must not
  // ask.
  notifier->status = Auth::notDetermined;
  blockOn(model->setNotificationsEnabled(false));
  EXPECT_EQ(notifier->requests, 0);
  EXPECT_FALSE(SettingsStore(support / "settings.json").settings().get().notificationsEnabled);
}

TEST_F(NotificationTests, TheTestNotificationIgnoresTheSwitchesButEventsObeyThem) {
  makeModel();
  NotificationEvent added{NotificationEvent::ProjectAdded{"web", "/p/web", false}};
  model->post(added);
  EXPECT_TRUE(notifier->posted.empty());
  blockOn(model->sendTestNotification());
  ASSERT_EQ(notifier->posted.size(), 1u);
  EXPECT_EQ(notifier->posted[0].title, "Brantic notifications work");
  model->settings().settings().modify([](AppSettings& settings) { settings.notificationsEnabled = true; });
  desktop->active = true;
  model->post(added);
  EXPECT_EQ(notifier->posted.size(), 1u);  // only in the background, and the app is in front
  desktop->active = false;
  model->post(added);
  EXPECT_TRUE(eventually([&] { return notifier->posted.size() == 2; }));
}

TEST_F(NotificationTests, AClickOpensTheProjectOrAnExistingFolderOnItsOverview) {
  addFrontend("web");
  // A path that exists but is no folder, for the third case.
  root.write("notes.txt", "x");
  makeModel();
  scan();
  struct Case {
    std::string id;
    std::optional<AppPage> page;
  };
  // plain is made after the scan, so the model can't know it from there and has to look at the
  // disk.
  auto web = (root / "web").string(), plain = root.makeFolder("plain").string();
  for (const auto& c : {Case{web, AppPage::project(web)}, Case{plain, AppPage::folder(plain)},
                        Case{(root / "notes.txt").string(), std::nullopt}, Case{"/no/such/folder", std::nullopt}}) {
    // Neither value is what a click leads to, so the last two cases show that an id that can't be
    // opened changes nothing.
    model->page.set(AppPage::tasks());
    model->detailTab.set(DetailTab::git);
    model->openFromNotification(c.id);
    EXPECT_EQ(model->page.get(), c.page.value_or(AppPage::tasks())) << c.id;
    EXPECT_EQ(model->detailTab.get(), c.page ? DetailTab::overview : DetailTab::git) << c.id;
  }
}

TEST_F(NotificationTests, AModelTakesOverAnInjectedRunnersHookWritingTheSnapshotBeforePlanning) {
  auto processes = std::make_unique<ProcessManager>(ProcessManager::Seconds(0.5));
  bool oldHookCalled = false;
  processes->onChange = [&] { oldHookCalled = true; };
  addFrontend("web", "echo 'Local: http://localhost:45890/'; exec sleep 30");
  makeModel(std::move(processes));
  model->settings().settings().modify([](AppSettings& settings) { settings.notificationsEnabled = true; });
  scan();
  // Connected after the scan, so that the first entries in events come from the run.
  model->reloadWidgets.set([this] { events.push_back("snapshot"); });
  model->lastServiceStates.signalChanged().connect([this] { events.push_back("planned"); });
  blockOn(model->run(projectNamed("web"), {ServiceKind::frontend}, std::nullopt));
  ASSERT_TRUE(eventually([&] { return !notifier->posted.empty(); }));
  EXPECT_FALSE(oldHookCalled);
  // Each change (the first is the start itself): the snapshot first, then the plan.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "snapshot");
  EXPECT_EQ(events[1], "planned");
}

// A service that ends while nobody asked it to stop is told, whatever its exit code: a clean end
// with its last line (without its colours), a failure with the line it quotes; a stop the user
// asked for tells nothing.
TEST_F(NotificationTests, AServiceThatEndsByItselfIsToldWhateverItsCodeButAStopAskedForIsNot) {
  const std::string moved = R"(Command "pnpm dev" has been removed. Use "composer dev" instead.)";
  // The line is printed in yellow and followed by an empty one, so the text expected below needs
  // both the colour codes removed and the empty line passed over.
  addFrontend("koel", "printf '\\033[33m%s\\033[0m\\n' '" + moved + "'; echo; exit 0");
  // Written to the error stream, which is quoted just like normal output.
  addFrontend("crashy", "echo 'address already in use' >&2; exit 3");
  addFrontend("server", "echo 'Local: http://localhost:45891/'; exec sleep 30");
  makeModel();
  scan();
  std::vector<ServiceEnding> told;
  model->signalServiceEnded().connect([&](const ServiceEnding& ending) { told.push_back(ending); });
  const std::set<ServiceKind> frontend{ServiceKind::frontend};
  blockOn(model->run(projectNamed("koel"), frontend, std::nullopt));
  // Waiting here before the next service starts fixes the order: told[0] is koel and told[1] is
  // crashy.
  ASSERT_TRUE(eventually([&] { return told.size() == 1; }));
  EXPECT_EQ(told[0].text, "koel stopped: Exited with code 0: " + moved);
  EXPECT_EQ(told[0].id.projectID, projectNamed("koel").id);
  blockOn(model->run(projectNamed("crashy"), frontend, std::nullopt));
  ASSERT_TRUE(eventually([&] { return told.size() == 2; }));
  EXPECT_EQ(told[1].text, "crashy stopped: Exited with code 3: address already in use");

  const auto server = projectNamed("server");
  blockOn(model->run(server, frontend, std::nullopt));
  // The port shows that the service is up, so the stop below meets a running service and not one
  // still starting.
  ASSERT_TRUE(eventually([&] { return model->runningPorts(server) == std::vector<int>{45891}; }));
  blockOn(model->stop(server));
  EXPECT_FALSE(model->isRunning(server));
  EXPECT_EQ(told.size(), 2u);

  model->showLogs(told[0].id.projectID);
  EXPECT_EQ(model->page.get(), AppPage::project(projectNamed("koel").id));
  EXPECT_EQ(model->detailTab.get(), DetailTab::logs);
}

// Only a service that was starting or running (a part of it crashed or not) ends by itself: an
// install that ends, a start refused before anything ran and a stop on its way are none.
TEST(ServiceEnding, OnlyAStartedServiceThatStopsOrFailsWithoutBeingAskedEnds) {
  using Phase = ServiceState::Phase;
  const auto state = [](Phase phase) {
    switch (phase) {
      case Phase::running: return ServiceState::running(3000);
      case Phase::failed: return ServiceState::failed("Exited with code 1");
      case Phase::stopped: return ServiceState::stopped();
      case Phase::starting: return ServiceState::starting();
      case Phase::stopping: return ServiceState::stopping();
      case Phase::settingUp: return ServiceState::settingUp();
      case Phase::crashed: return ServiceState::crashed("[1] sh: 1: react-scripts: not found", 3000);
    }
    // Each case above returns, so only a value the switch doesn't list gets here.
    return ServiceState::stopped();
  };
  // Without a `before`, the service is missing from the earlier states altogether, which is not
  // the same as having been stopped.
  struct Case {
    std::optional<Phase> before;
    Phase now;
    bool userStopped;
    bool ends;
  };
  // The settingUp rows are the install that ends, and the rows from nothing or stopped to failed
  // are the refused start. Stopping to stopped yields no ending even with userStopped false: the
  // earlier phase alone rules it out. Running to stopped depends on userStopped, with one ending
  // when it is false and none when it is true.
  const Case cases[] = {
      {Phase::running, Phase::stopped, false, true},   {Phase::starting, Phase::stopped, false, true},
      {Phase::running, Phase::failed, false, true},    {Phase::starting, Phase::failed, false, true},
      {Phase::running, Phase::stopped, true, false},   {Phase::stopping, Phase::stopped, false, false},
      {Phase::settingUp, Phase::stopped, false, false}, {Phase::settingUp, Phase::failed, false, false},
      {std::nullopt, Phase::failed, false, false},     {Phase::stopped, Phase::failed, false, false},
      {Phase::running, Phase::running, false, false},
      // A part that crashed leaves the service running on: it ends only with its process.
      {Phase::running, Phase::crashed, false, false},  {Phase::crashed, Phase::failed, false, true},
      {Phase::crashed, Phase::stopped, false, true},   {Phase::crashed, Phase::stopped, true, false},
  };
  const ServiceID id{"/p/shop", ServiceKind::frontend, "/p/shop"};
  for (const auto& c : cases) {
    ServiceEnding::States previous, current{{id, state(c.now)}};
    if (c.before) previous.emplace(id, state(*c.before));
    const auto ended = ServiceEnding::between(previous, current, [&](const ServiceID&) { return c.userStopped; });
    // A failing row is named by its phase numbers, with -1 for a service that wasn't there before.
    EXPECT_EQ(ended.size(), c.ends ? 1u : 0u)
        << (c.before ? int(*c.before) : -1) << " to " << int(c.now) << (c.userStopped ? ", stopped by the user" : "");
  }
}

}  // namespace
}  // namespace quor::test
