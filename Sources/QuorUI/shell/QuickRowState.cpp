#include "QuorUI/shell/QuickRowState.hpp"

#include "QuorUI/window/RunningPorts.hpp"

namespace quor {

QuickRowState QuickRowState::make(const std::string& projectName, bool isRunning, std::optional<int> port,
                                  const std::string& stackSubtitle) {
  QuickRowState state;
  state.running = isRunning;
  if (!isRunning) {
    state.subtitle = stackSubtitle;
    return state;
  }
  state.subtitleIsLive = true;
  if (!port) {
    state.subtitle = "Starting…";
    return state;
  }
  state.shortSubtitle = localAddress(*port);
  state.subtitle = "Running · " + state.shortSubtitle;
  state.openAddress = RunningPorts::openAddress(*port);
  state.openName = RunningPorts::openName(projectName, *port);
  return state;
}

}  // namespace quor
