#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/ServiceID.hpp"
#include "QuorCore/projects/ServiceState.hpp"

namespace quor {

// What the service status list shows for one project: a row per service that is starting,
// running, stopping or failed, in the browser's service order. Stopped services are left out but still
// count for the titles, so a folder name stays in a title after its sibling stopped.
struct ServiceStatusRow {
  enum class Dot { pulsingGreen, yellow, red, gray };

  ServiceID id;
  std::string title;
  std::string stateText;
  Dot dot = Dot::gray;
  std::optional<int> openPort;  // the "Open" button's port, running with a port only

  bool operator==(const ServiceStatusRow&) const = default;
};

namespace ServiceStatusRows {

std::vector<ServiceStatusRow> rows(const std::string& projectID, const std::map<ServiceID, ServiceState>& states);
// "Running", "localhost:<port>", the failure message (of a failed service, or of one a part of
// which crashed while it runs on) as the log shows its text, "Starting…", "Setting up…",
// "Stopping…" or "Stopped".
std::string label(const ServiceState& state);
// "http://localhost:<port>".
std::string address(int port);

}  // namespace ServiceStatusRows
}  // namespace quor
