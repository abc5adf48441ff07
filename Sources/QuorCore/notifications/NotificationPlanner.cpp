#include "QuorCore/notifications/NotificationPlanner.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"

namespace quor::NotificationPlanner {
namespace {

using Phase = ServiceState::Phase;

// The longest summary a notification body shows, in user-perceived characters.
constexpr std::size_t summaryLimit = 180;

std::optional<NotificationEvent> eventFor(const Project& project, const ServiceID& key, const ServiceState& now,
                                          const ServiceState* before) {
  if (now.phase() == Phase::running && now.port()) {
    const bool hadPort = before != nullptr && before->phase() == Phase::running && before->port();
    if (hadPort) return std::nullopt;
    return NotificationEvent{NotificationEvent::ServiceReady{project.name, project.id, key.kind, *now.port()}};
  }
  if (!now.saysFailure() || before == nullptr) return std::nullopt;
  // Only the install ran: the service itself never started, so it did not stop.
  if (now.phase() == Phase::failed && before->phase() == Phase::settingUp)
    return NotificationEvent{NotificationEvent::SetupFailed{project.name, project.id, key.kind, now.message()}};
  // A part that crashed while the service runs on (nodemon's app, one of concurrently's
  // commands) is a crash as much as an exit: what the user started stopped working. A service
  // that had crashed so and then ends with an error is told again: the rest of it stopped too.
  const bool wasUp = before->phase() == Phase::running || before->phase() == Phase::starting;
  if (wasUp || (now.phase() == Phase::failed && before->phase() == Phase::crashed))
    return NotificationEvent{NotificationEvent::ServiceCrashed{project.name, project.id, key.kind, now.message()}};
  return std::nullopt;
}

std::string summaryBody(const std::string& summary, const char* whenEmpty) {
  return summary.empty() ? whenEmpty : prefixCharacters(summary, summaryLimit);
}

struct RequestBuilder {
  const NotificationPrefs& prefs;

  std::optional<NotificationRequest> operator()(const NotificationEvent::ServiceReady& e) const {
    if (!prefs.ready) return std::nullopt;
    const auto port = std::to_string(e.port);
    return NotificationRequest{e.project + " is ready", displayWord(e.kind) + " is running on localhost:" + port + ".",
                               e.projectID, "http://localhost:" + port};
  }
  std::optional<NotificationRequest> operator()(const NotificationEvent::ServiceCrashed& e) const {
    if (!prefs.crash) return std::nullopt;
    return NotificationRequest{e.project + " stopped unexpectedly", displayWord(e.kind) + ": " + e.reason,
                               e.projectID, std::nullopt};
  }
  // Told under the same switch as a crash: something the user started did not come up.
  std::optional<NotificationRequest> operator()(const NotificationEvent::SetupFailed& e) const {
    if (!prefs.crash) return std::nullopt;
    return NotificationRequest{e.project + " couldn't be set up", displayWord(e.kind) + ": " + e.reason, e.projectID,
                               std::nullopt};
  }
  std::optional<NotificationRequest> operator()(const NotificationEvent::ProjectAdded& e) const {
    if (!prefs.added) return std::nullopt;
    return NotificationRequest{e.name + " was " + (e.cloned ? "cloned" : "created"),
                               "It's in your projects folder, ready to open.", e.path, std::nullopt};
  }
  std::optional<NotificationRequest> operator()(const NotificationEvent::AgentFinished& e) const {
    if (!prefs.agents) return std::nullopt;
    if (e.success)
      return NotificationRequest{e.agent + " finished in " + e.project, summaryBody(e.summary, "The task is done."),
                                 e.projectID, std::nullopt};
    return NotificationRequest{e.agent + " couldn't finish in " + e.project,
                               summaryBody(e.summary, "It stopped before finishing."), e.projectID, std::nullopt};
  }
};

}  // namespace

std::vector<NotificationEvent> events(const ServiceStates& previous, const ServiceStates& current,
                                      const std::vector<Project>& projects) {
  std::vector<NotificationEvent> result;
  for (const auto& [key, now] : current) {
    auto project = std::find_if(projects.begin(), projects.end(), [&](const Project& p) { return p.id == key.projectID; });
    if (project == projects.end()) continue;
    auto before = previous.find(key);
    if (auto event = eventFor(*project, key, now, before == previous.end() ? nullptr : &before->second))
      result.push_back(std::move(*event));
  }
  return result;
}

std::optional<NotificationRequest> request(const NotificationEvent& event, const NotificationPrefs& prefs,
                                           bool appIsActive) {
  if (!prefs.enabled) return std::nullopt;
  if (prefs.onlyInBackground && appIsActive) return std::nullopt;
  return std::visit(RequestBuilder{prefs}, event.value);
}

}  // namespace quor::NotificationPlanner
