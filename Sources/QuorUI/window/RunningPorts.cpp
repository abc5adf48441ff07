/*
 * Turns the map of service states into the words shown and spoken about one project's run. The
 * functions keep no state and filter the whole map by project ID at each call. ports and crash are
 * the basic lookups; detail, runState and runOrFailure try them and the phases in a fixed order,
 * and the first that applies decides the text.
 */
#include "QuorUI/window/RunningPorts.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/app/ServiceEnding.hpp"

namespace quor::RunningPorts {
namespace {

bool anyServiceIn(const std::map<ServiceID, ServiceState>& states, const std::string& projectID,
                  ServiceState::Phase phase) {
  return std::ranges::any_of(
      states, [&](const auto& entry) { return entry.first.projectID == projectID && entry.second.phase() == phase; });
}

}  // namespace

std::vector<int> ports(const std::map<ServiceID, ServiceState>& states, const std::string& projectID) {
  std::vector<int> result;
  // A port counts only while its service is in the running phase, and a running service without a
  // port is left out.
  for (const auto& [id, state] : states)
    if (id.projectID == projectID && state.phase() == ServiceState::Phase::running && state.port())
      result.push_back(*state.port());
  // The map is ordered by service, not by port: services on 8080 and 3000 still give 3000, 8080.
  std::ranges::sort(result);
  return result;
}

std::string text(const std::vector<int>& ports) {
  if (ports.empty()) return "Starting…";
  std::string line;
  for (const int port : ports) line += (line.empty() ? "" : " · ") + localAddress(port);
  return line;
}

std::optional<std::string> crash(const std::map<ServiceID, ServiceState>& states, const std::string& projectID) {
  // With several crashed services the first in the map's order speaks for the project.
  for (const auto& [id, state] : states)
    if (id.projectID == projectID && state.phase() == ServiceState::Phase::crashed) return state.message();
  return std::nullopt;
}

std::string detail(const std::map<ServiceID, ServiceState>& states, const std::string& projectID) {
  const auto found = ports(states, projectID);
  if (!found.empty()) return text(found);
  if (auto crashed = crash(states, projectID)) return *crashed;
  if (anyServiceIn(states, projectID, ServiceState::Phase::settingUp)) return settingUpText;
  // No ports are left at this point, so this gives "Starting…", also for a service that already
  // runs without a port, which runState calls "Running".
  return text(found);
}

std::string openAddress(int port) { return "http://" + localAddress(port); }

std::string openName(int port) { return "Open " + localAddress(port); }

std::string openName(const std::string& projectName, int port) {
  return "Open " + oneLine(projectName) + " at " + localAddress(port);
}

std::string runState(const std::map<ServiceID, ServiceState>& states, const std::string& projectID) {
  // Known ports win over a service still on its way: one on 3000 beside one setting up gives
  // "Running on localhost:3000".
  if (const auto found = ports(states, projectID); !found.empty()) return "Running on " + text(found);
  if (anyServiceIn(states, projectID, ServiceState::Phase::starting)) return text({});
  if (anyServiceIn(states, projectID, ServiceState::Phase::settingUp)) return settingUpText;
  // A crashed service counts as running here, since that phase means it runs on after its failure.
  const bool runs = anyServiceIn(states, projectID, ServiceState::Phase::running) ||
                    anyServiceIn(states, projectID, ServiceState::Phase::crashed);
  return runs ? "Running" : "";
}

std::string starting(const std::string& projectName) { return "Starting " + oneLine(projectName) + "…"; }

std::string stopped(const std::string& projectName) { return "Stopped " + oneLine(projectName) + "."; }

std::optional<std::string> failure(const std::map<ServiceID, ServiceState>& states, const std::string& projectID,
                                   const std::string& projectName) {
  for (const auto& [id, state] : states)
    if (id.projectID == projectID && state.phase() == ServiceState::Phase::failed)
      return ServiceEnding::said(projectName, state.message());
  return std::nullopt;
}

std::string runOrFailure(const std::map<ServiceID, ServiceState>& states, const std::string& projectID,
                         const std::string& projectName) {
  // Unlike in detail, a crash comes before the addresses: it is told even while another service of
  // the project has a port.
  if (auto crashed = crash(states, projectID)) return oneLine(projectName) + " crashed: " + *crashed;
  std::string run = runState(states, projectID);
  // A failed service is told only once no other phase gives a text, so one that still runs hides
  // it.
  return run.empty() ? failure(states, projectID, projectName).value_or("") : run;
}

}  // namespace quor::RunningPorts
