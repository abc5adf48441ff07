/*
 * Chains a device action with a reload of the model's lists. The public functions start the action
 * on the model and pass its task to thenRefresh, which awaits it and then reloads, at once or
 * after a delay.
 */
#include "QuorUI/devices/DeviceActions.hpp"

namespace quor::DeviceActions {
namespace {

Task<void> thenRefresh(DevicesModel& devices, Task<void> action, std::chrono::milliseconds delay) {
  // Taken before the first suspension: the model may end during the action, and `devices` must not
  // be touched after that.
  const auto lifetime = devices.lifetime();
  co_await action;
  if (lifetime.expired()) co_return;
  auto reload = delay.count() > 0 ? devices.refreshAfter(delay) : devices.refresh();
  co_await reload;
}

Task<void> done() { co_return; }

}  // namespace

Task<void> bootThenRefresh(DevicesModel& devices, SimulatorDevice simulator, std::chrono::milliseconds delay) {
  return thenRefresh(devices, devices.boot(std::move(simulator)), delay);
}

Task<void> shutdownThenRefresh(DevicesModel& devices, SimulatorDevice simulator) {
  return thenRefresh(devices, devices.shutdown(std::move(simulator)), std::chrono::milliseconds(0));
}

Task<void> launchThenRefresh(DevicesModel& devices, std::string avd) {
  // Called directly, with nothing to await, so done() stands in for the action.
  devices.launch(avd);
  return thenRefresh(devices, done(), DevicesModel::launchRefreshDelay);
}

}  // namespace quor::DeviceActions
