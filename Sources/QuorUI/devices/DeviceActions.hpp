#pragma once
#include <chrono>
#include <string>

#include "QuorKit/Task.hpp"
#include "QuorCore/devices/DevicesModel.hpp"

namespace quor {

// A device action followed by the reload that shows its effect. They belong to the model, not
// to the view that asked: closing a popover or leaving the page ends neither the action, nor
// the wait, nor the reload (only the model's end does).
namespace DeviceActions {

// Boots the simulator, then reloads the lists `delay` after the boot has ended.
Task<void> bootThenRefresh(DevicesModel& devices, SimulatorDevice simulator,
                           std::chrono::milliseconds delay = std::chrono::milliseconds(0));
Task<void> shutdownThenRefresh(DevicesModel& devices, SimulatorDevice simulator);
// Starts the emulator and reloads the lists once it has had time to boot.
Task<void> launchThenRefresh(DevicesModel& devices, std::string avd);

}  // namespace DeviceActions
}  // namespace quor
