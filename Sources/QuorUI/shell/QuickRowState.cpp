/*
 * Turns a project's run state, port and crash text into the finished strings and flags of its row;
 * the first case that holds of stopped, crashed, starting and running decides the subtitle.
 */
#include "QuorUI/shell/QuickRowState.hpp"

#include "QuorUI/window/RunningPorts.hpp"

namespace quor {

QuickRowState QuickRowState::make(const std::string& projectName, bool isRunning, std::optional<int> port,
                                  const std::string& stackSubtitle, const std::optional<std::string>& crash) {
  QuickRowState state;
  state.running = isRunning;
  if (!isRunning) {
    state.subtitle = stackSubtitle;
    return state;
  }
  if (port) {
    state.openAddress = RunningPorts::openAddress(*port);
    state.openName = RunningPorts::openName(projectName, *port);
  }
  // Comes after the address is filled in, so a crashed row with a port keeps its Open address
  // beside the failure text.
  if (crash) {
    state.subtitle = *crash;
    state.subtitleIsFailure = true;
    return state;
  }
  state.subtitleIsLive = true;
  if (!port) {
    state.subtitle = "Starting…";
    return state;
  }
  state.shortSubtitle = localAddress(*port);
  state.subtitle = "Running · " + state.shortSubtitle;
  return state;
}

}  // namespace quor
