// Desktop notifications: service events, the switch, the test and a click's page.
#include <filesystem>

#include "QuorUI/app/AppModel.hpp"

namespace quor {
namespace {

// Turns changes of service state into desktop notifications and serviceEnded_ signals, and handles
// the permission they need. processStatesChanged compares the last known states with the current
// ones, and post lets NotificationPlanner decide by the preferences whether an event becomes a
// request. Enabling notifications and sending a test both go through askForNotifications, which
// also records whether a notification service seems to be present. A click on a notification ends
// in openFromNotification, which picks the page.
constexpr const char* testTitle = "Brantic notifications work";
constexpr const char* testBody = "You'll hear from me when a service is ready or stops unexpectedly.";

}  // namespace

NotificationPrefs AppModel::notificationPrefs() const {
  const auto& settings = currentSettings();
  return {settings.notificationsEnabled, settings.notifyReady, settings.notifyCrash,
          settings.notifyAdded,          settings.notifyOnlyInBackground, settings.notifyAgents};
}

void AppModel::post(const NotificationEvent& event) {
  // Without an appIsActive callback the app counts as inactive.
  bool active = desktop_.appIsActive && desktop_.appIsActive();
  auto request = NotificationPlanner::request(event, notificationPrefs(), active);
  if (!request) return;
  // Detached, so a slow notification does not hold up the state change that caused it.
  notifier_->post(*request).detach();
}

void AppModel::processStatesChanged() {
  auto current = statesForDisplay();
  auto events = NotificationPlanner::events(lastServiceStates.get(), current, projects.get());
  const auto ended = ServiceEnding::between(lastServiceStates.get(), current,
                                            [this](const ServiceID& id) { return processes_->wasUserStopped(id); });
  // Both comparisons above need the previous states, so they are replaced only now. current is
  // moved from here and must not be read afterwards.
  lastServiceStates.set(std::move(current));
  for (const auto& event : events) post(event);
  for (const auto& id : ended) sayEnded(id);
}

// A clean exit leaves no failure to quote: its last line says what it did.
void AppModel::sayEnded(const ServiceID& id) {
  const auto owner = project(id.projectID);
  const auto state = processes_->states().find(id);
  // Nothing is said when the project or the service's state can no longer be found.
  if (!owner || state == processes_->states().end()) return;
  const bool clean = state->second.phase() == ServiceState::Phase::stopped;
  const std::string why = clean ? ProcessManager::exitText(0, lastLogLine(id)) : state->second.message();
  serviceEnded_.emit(ServiceEnding{id, ServiceEnding::said(owner->name, why)});
}

void AppModel::showLogs(const std::string& projectID) {
  page.set(AppPage::project(projectID));
  detailTab.set(DetailTab::logs);
}

Task<void> AppModel::refreshNotificationStatus() {
  std::weak_ptr<int> alive = alive_;
  auto reading = notifier_->authorizationStatus();
  auto status = co_await reading;
  if (alive.expired()) co_return;
  notificationStatus.set(status);
  // Other answers leave the flag alone: only askForNotifications, after asking, concludes that no
  // service is there.
  if (status == NotificationAuthorization::authorized) noNotificationService.set(false);
}

// With no permission prompt on Linux, an answer still undetermined after asking means that no
// notification service runs in the session.
Task<NotificationAuthorization> AppModel::askForNotifications() {
  std::weak_ptr<int> alive = alive_;
  auto notifier = notifier_;
  auto reading = notifier->authorizationStatus();
  auto status = co_await reading;
  // A user who already decided is not asked again. The status is read anew after asking, because
  // the request's own result is not used.
  if (status == NotificationAuthorization::notDetermined) {
    auto asking = notifier->requestAuthorization();
    co_await asking;
    auto rereading = notifier->authorizationStatus();
    status = co_await rereading;
  }
  // The caller still gets the answer when the model is gone; only the model's signals are left
  // untouched.
  if (alive.expired()) co_return status;
  notificationStatus.set(status);
  noNotificationService.set(status == NotificationAuthorization::notDetermined);
  co_return status;
}

Task<void> AppModel::setNotificationsEnabled(bool on) {
  std::weak_ptr<int> alive = alive_;
  auto status = NotificationAuthorization::notDetermined;
  if (on) {
    auto asking = askForNotifications();
    status = co_await asking;
    if (alive.expired()) co_return;
  }
  settings_->settings().modify([&](AppSettings& settings) {
    // Without permission the switch is stored as off even when on was requested. Switching off
    // skips the asking, and status then plays no part.
    settings.notificationsEnabled = on && status == NotificationAuthorization::authorized;
  });
  settings_->save();
}

// The test is posted whatever the permission answer was. The local notifier keeps the object alive
// across the awaits, so the model is not needed after them.
Task<void> AppModel::sendTestNotification() {
  auto notifier = notifier_;
  auto asking = askForNotifications();
  co_await asking;
  NotificationRequest request{testTitle, testBody, std::nullopt, std::nullopt};
  auto posting = notifier->post(std::move(request));
  co_await posting;
}

void AppModel::openFromNotification(const std::string& projectID) {
  if (project(projectID)) {
    page.set(AppPage::project(projectID));
  } else {
    // Only a folder can have a folder page; the id of a click may name anything.
    std::error_code error;
    // With an error code, a path that cannot be examined gives false instead of an exception, and
    // page and tab stay as they were.
    if (!std::filesystem::is_directory(projectID, error)) return;
    page.set(AppPage::folder(projectID));
  }
  detailTab.set(DetailTab::overview);
}

}  // namespace quor
