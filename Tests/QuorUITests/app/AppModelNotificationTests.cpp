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
    notifier = std::make_shared<RecordingNotifier>();
    notifier->status = c.before;
    notifier->statusAfterRequest = c.afterRequest;
    makeModel();
    blockOn(model->setNotificationsEnabled(true));
    EXPECT_EQ(notifier->requests, c.requests);
    EXPECT_EQ(model->currentSettings().notificationsEnabled, c.enabled);
    EXPECT_EQ(model->notificationStatus.get(), c.afterRequest);
  }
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
  root.write("notes.txt", "x");
  makeModel();
  scan();
  struct Case {
    std::string id;
    std::optional<AppPage> page;
  };
  auto web = (root / "web").string(), plain = root.makeFolder("plain").string();
  for (const auto& c : {Case{web, AppPage::project(web)}, Case{plain, AppPage::folder(plain)},
                        Case{(root / "notes.txt").string(), std::nullopt}, Case{"/no/such/folder", std::nullopt}}) {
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

}  // namespace
}  // namespace quor::test
