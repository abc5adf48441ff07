#include "QuorUI/shell/QuickRowState.hpp"

#include "QuorUI/window/RunningPorts.hpp"

namespace quor {

QuickRowState QuickRowState::make(const std::string& projectName, bool isRunning, const std::vector<int>& ports, const std::string& stackSubtitle) {
  QuickRowState state;
  state.running = isRunning;
  if (!isRunning) {
    state.subtitle = stackSubtitle;
    return state;
  }
  state.subtitleIsLive = true;
  if (ports.empty()) {
    state.subtitle = "Starting…";
    return state;
  }
  const std::string port = std::to_string(ports.front());
  state.shortSubtitle = "localhost:" + port;
  state.subtitle = "Running · " + state.shortSubtitle;
  state.openAddress = "http://localhost:" + port;
  state.openName = RunningPorts::openName(projectName, ports.front());
  return state;
}

}  // namespace quor
