/*
 * Turns the states of all services into the rows of one project. `rows` picks and sorts the ids
 * first, then looks each state up again to build the title, text, dot and port. It keeps nothing
 * between calls, so a caller passes the full map each time.
 */
#include "QuorUI/browser/ServiceStatusRows.hpp"

#include "QuorUI/browser/LogLineText.hpp"
#include "QuorUI/browser/ServiceOrder.hpp"
#include "QuorUI/window/RunningPorts.hpp"

namespace quor::ServiceStatusRows {
namespace {

using Phase = ServiceState::Phase;

ServiceStatusRow::Dot dot(const ServiceState& state) {
  switch (state.phase()) {
    case Phase::running: return ServiceStatusRow::Dot::pulsingGreen;
    case Phase::starting:
    case Phase::settingUp:
    case Phase::stopping: return ServiceStatusRow::Dot::yellow;
    case Phase::failed:
    case Phase::crashed: return ServiceStatusRow::Dot::red;
    case Phase::stopped: break;
  }
  return ServiceStatusRow::Dot::gray;
}

// Stopped services count too: with one of two running, the title is still made for a count of 2.
int sameKindCount(const std::string& projectID, ServiceKind kind, const std::map<ServiceID, ServiceState>& states) {
  int count = 0;
  for (const auto& [id, state] : states)
    if (id.projectID == projectID && id.kind == kind) ++count;
  return count;
}

}  // namespace

std::vector<ServiceStatusRow> rows(const std::string& projectID, const std::map<ServiceID, ServiceState>& states) {
  std::vector<ServiceID> shown;
  for (const auto& [id, state] : states)
    if (id.projectID == projectID && state.phase() != Phase::stopped) shown.push_back(id);
  ServiceOrder::sort(shown);
  std::vector<ServiceStatusRow> rows;
  for (const ServiceID& id : shown) {
    // `at` cannot throw here, since the ids were taken from this same map.
    const ServiceState& state = states.at(id);
    std::optional<int> port;
    // A port is passed on in the running phase alone: a crashed service's row carries a red dot
    // and no port.
    if (state.phase() == Phase::running) port = state.port();
    rows.push_back({id, ServiceOrder::title(id, sameKindCount(projectID, id.kind, states)), label(state), dot(state), port});
  }
  return rows;
}

std::string label(const ServiceState& state) {
  switch (state.phase()) {
    // Port 3000 gives "localhost:3000"; a running service without a port gives "Running".
    case Phase::running: return state.port() ? "localhost:" + std::to_string(*state.port()) : "Running";
    // The message quotes what the service printed: it reads as that line reads in the log.
    case Phase::failed:
    case Phase::crashed: return LogLineText::shown(state.message());
    case Phase::starting: return "Starting…";
    case Phase::settingUp: return RunningPorts::settingUpText;
    case Phase::stopping: return "Stopping…";
    case Phase::stopped: break;
  }
  return "Stopped";
}

std::string address(int port) { return "http://localhost:" + std::to_string(port); }

}  // namespace quor::ServiceStatusRows
