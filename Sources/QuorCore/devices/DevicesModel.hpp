#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QuorKit/NewestRun.hpp"
#include "QuorKit/Observable.hpp"
#include "QuorKit/Task.hpp"
#include "QuorCore/devices/DeviceShell.hpp"
#include "QuorCore/devices/FlutterDevice.hpp"
#include "QuorCore/devices/SimulatorDevice.hpp"

namespace quor {

// What the application can run on: the iOS simulators, the Android virtual devices and the
// devices Flutter reports ready, with the three device actions (boot, shut down, start an
// emulator). Only `refresh()` fills the lists; the actions never refresh by themselves. Tools
// run through the device shell, which bounds each run. Main thread only. Overlapping refreshes
// are allowed: only the newest-started one applies its lists, and `isLoading` stays on until
// the last one has ended.
class DevicesModel {
 public:
  // The one-shot refreshes the device views ask for after their actions.
  static constexpr std::chrono::milliseconds bootRefreshDelay{4000};
  static constexpr std::chrono::milliseconds launchRefreshDelay{12000};

  // `simulatorTool` is the simulator tool's executable (xcrun), none where it is not installed;
  // the simulator list is then empty without running anything.
  DevicesModel(std::shared_ptr<DeviceShell> shell, std::optional<std::filesystem::path> androidSDK,
               std::optional<std::string> simulatorTool = installedSimulatorTool());
  DevicesModel(const DevicesModel&) = delete;
  DevicesModel& operator=(const DevicesModel&) = delete;

  // "/usr/bin/xcrun" when it exists and is executable.
  static std::optional<std::string> installedSimulatorTool();

  Observable<std::vector<SimulatorDevice>> simulators;  // booted first, then by name
  Observable<std::vector<std::string>> avds;            // as the emulator lists them
  Observable<std::vector<FlutterDevice>> connected;     // in Flutter's order
  Observable<bool> isLoading;
  // Whether the login shell finds `flutter`, as the last refresh saw; none before the first.
  Observable<std::optional<bool>> flutterFound;
  Observable<std::set<std::string>> busy;  // udids with a boot or shutdown under way

  DeviceShell& shell() const { return *shell_; }
  // Expires with the model: work of a view that goes on after it checks this first.
  std::weak_ptr<const void> lifetime() const { return alive_; }
  bool hasSimulatorTool() const { return simulatorTool_.has_value(); }

  // The install hint shown while no Android SDK was found.
  std::optional<std::string> androidHint() const;

  Task<void> refresh();
  // Boots the simulator, then brings the Simulator application forward.
  Task<void> boot(SimulatorDevice device);
  Task<void> shutdown(SimulatorDevice device);
  // Starts the emulator for the AVD and returns at once; nothing without an SDK.
  void launch(const std::string& avd);
  // A one-shot refresh `delay` from now.
  Task<void> refreshAfter(std::chrono::milliseconds delay);

 private:
  std::string emulatorProgram() const;
  std::vector<std::string> simulatorListCommand() const;
  std::vector<std::string> avdListCommand() const;
  Task<void> runWhileBusy(std::string udid, std::vector<std::vector<std::string>> commands);
  void changeBusy(const std::string& udid, int delta);

  std::shared_ptr<DeviceShell> shell_;
  std::optional<std::filesystem::path> androidSDK_;
  std::optional<std::string> simulatorTool_;
  NewestRun refreshes_{isLoading};
  std::map<std::string, int> busyCount_;
  // Async work that outlives the model checks this before touching it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quor
