/*
 * Picks one port in a single pass, tracking the lowest running port overall and the lowest among
 * frontends.
 */
#include "QuorCore/projects/OpenPort.hpp"

#include <algorithm>

namespace quor {

std::optional<int> openPort(const std::map<ServiceID, ServiceState>& states, const std::string& projectID) {
  std::optional<int> lowest;
  std::optional<int> frontend;
  const auto lower = [](std::optional<int> held, int port) { return held ? std::min(*held, port) : port; };
  for (const auto& [id, state] : states) {
    if (id.projectID != projectID || state.phase() != ServiceState::Phase::running || !state.port()) continue;
    lowest = lower(lowest, *state.port());
    if (id.kind == ServiceKind::frontend) frontend = lower(frontend, *state.port());
  }
  // Frontends on 5173 and 5174 beside a backend on 3000 give 5173.
  return frontend ? frontend : lowest;
}

}  // namespace quor
