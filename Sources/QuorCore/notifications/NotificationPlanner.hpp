#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/projects/ServiceID.hpp"
#include "QuorCore/projects/ServiceState.hpp"

namespace quor {

// Something the user may be told about: a service ready on a port, a service that failed
// while running or starting, or a part of which crashed while it runs on, the install that sets a service up failing, a project folder
// created or cloned, an agent run that ended.
struct NotificationEvent {
  struct ServiceReady {
    std::string project;  // display name
    std::string projectID;
    ServiceKind kind;
    int port;
    bool operator==(const ServiceReady&) const = default;
  };
  struct ServiceCrashed {
    std::string project;
    std::string projectID;
    ServiceKind kind;
    std::string reason;
    bool operator==(const ServiceCrashed&) const = default;
  };
  struct SetupFailed {
    std::string project;
    std::string projectID;
    ServiceKind kind;
    std::string reason;
    bool operator==(const SetupFailed&) const = default;
  };
  struct ProjectAdded {
    std::string name;
    std::string path;
    bool cloned;
    bool operator==(const ProjectAdded&) const = default;
  };
  struct AgentFinished {
    std::string project;
    std::string projectID;
    std::string agent;  // the agent's display name
    bool success;
    std::string summary;
    bool operator==(const AgentFinished&) const = default;
  };

  std::variant<ServiceReady, ServiceCrashed, SetupFailed, ProjectAdded, AgentFinished> value;

  bool operator==(const NotificationEvent&) const = default;
};

// The user's notification switches, as the settings hold them.
struct NotificationPrefs {
  bool enabled = false;
  bool ready = false;
  bool crash = false;
  bool added = false;
  bool onlyInBackground = false;
  bool agents = true;

  bool operator==(const NotificationPrefs&) const = default;
};

// One notification to post. `projectID` is what a click opens (a project id, or the new
// folder's path); `openURL`, set for ready services only, gives the "Open in browser" action.
struct NotificationRequest {
  std::string title;
  std::string body;
  std::optional<std::string> projectID;
  std::optional<std::string> openURL;

  bool operator==(const NotificationRequest&) const = default;
};

// Decides which notifications to show and with which words, without touching the system: pure
// functions over values, callable from any thread.
namespace NotificationPlanner {

using ServiceStates = std::map<ServiceID, ServiceState>;

// The ready, crash and setup failure events between two snapshots of the service states. Services of projects
// not in `projects`, and services that vanished, yield nothing; a user's stop yields nothing.
std::vector<NotificationEvent> events(const ServiceStates& previous, const ServiceStates& current,
                                      const std::vector<Project>& projects);

// The request for one event, or none when the user's switches (or the application being in
// front while only background notifications are wanted) say no.
std::optional<NotificationRequest> request(const NotificationEvent& event, const NotificationPrefs& prefs,
                                           bool appIsActive);

}  // namespace NotificationPlanner
}  // namespace quor
