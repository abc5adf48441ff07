/*
 * Gathers what an app can run on by running command-line tools through the shell and publishing
 * their parsed output in the model's observables. A refresh queries the simulator tool, the
 * Android emulator and Flutter, then applies the results in two steps. Boot and shutdown go
 * through one coroutine that keeps the simulator's udid marked busy while its commands run.
 * Coroutines here may outlive the model, so they hold their own share of the shell and test a weak
 * pointer before touching members after a wait.
 */
#include "QuorCore/devices/DevicesModel.hpp"

#include <unistd.h>

#include <functional>

#include "QuorKit/Async.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorCore/devices/DeviceParsers.hpp"

namespace quor {
namespace {

constexpr const char* xcrunPath = "/usr/bin/xcrun";
constexpr const char* flutterDevicesCommand = "flutter devices --machine";
// An empty device list is all `flutter devices` says whether Flutter is there or not: this tells.
constexpr const char* flutterLookupCommand = "command -v flutter";

// Runs `action` when a coroutine's frame goes, whether it ended or threw, unless the model it
// belongs to is gone by then.
class OnExit {
 public:
  OnExit(std::weak_ptr<int> alive, std::function<void()> action) : alive_(std::move(alive)), action_(std::move(action)) {}
  // A copy would run the action a second time.
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;
  ~OnExit() {
    // Everything runs on the main thread, so the model cannot go between this test and the call.
    if (!alive_.expired()) action_();
  }

 private:
  std::weak_ptr<int> alive_;
  std::function<void()> action_;
};

// Takes the simulator tool's place in a refresh where it is not installed, so both cases are
// awaited alike.
Task<std::optional<std::string>> noOutput() { co_return std::nullopt; }

Task<void> nothingToDo() { co_return; }

// Built outside the coroutines: g++ 12 cannot keep string literals of a braced list in a frame.
std::vector<std::string> command(std::initializer_list<std::string> arguments) { return arguments; }

}  // namespace

DevicesModel::DevicesModel(std::shared_ptr<DeviceShell> shell, std::optional<std::filesystem::path> androidSDK,
                           std::optional<std::string> simulatorTool)
    : shell_(std::move(shell)), androidSDK_(std::move(androidSDK)), simulatorTool_(std::move(simulatorTool)) {}

std::optional<std::string> DevicesModel::installedSimulatorTool() {
  if (access(xcrunPath, X_OK) == 0) return std::string(xcrunPath);
  return std::nullopt;
}

std::optional<std::string> DevicesModel::androidHint() const {
  if (androidSDK_) return std::nullopt;
  return "Install Android Studio and create a virtual device to see Android emulators here.";
}

// Precondition: an SDK is set, since the optional is read unchecked; callers test it first. An SDK
// at "/opt/sdk" gives "/opt/sdk/emulator/emulator".
std::string DevicesModel::emulatorProgram() const { return (*androidSDK_ / "emulator" / "emulator").string(); }

// Needs a simulator tool, which `refresh` tests before calling.
std::vector<std::string> DevicesModel::simulatorListCommand() const {
  return command({*simulatorTool_, "simctl", "list", "devices", "available", "-j"});
}

std::vector<std::string> DevicesModel::avdListCommand() const { return command({emulatorProgram(), "-list-avds"}); }

Task<void> DevicesModel::refresh() {
  const std::weak_ptr<int> alive = alive_;
  // The frame's own share keeps the shell alive if the model goes during a wait.
  const auto shell = shell_;
  const auto run = refreshes_.start();

  auto simulatorRun = simulatorTool_ ? shell->output(simulatorListCommand()) : noOutput();
  auto flutterRun = shell->output(LoginShell::commandArguments(flutterDevicesCommand));
  auto flutterLookup = shell->output(LoginShell::commandArguments(flutterLookupCommand));
  std::optional<std::string> avdOutput;
  if (androidSDK_) avdOutput = co_await shell->output(avdListCommand());
  // No lifetime check is needed before this wait: up to here just locals of the frame have been
  // touched since the last one.
  const auto simulatorOutput = co_await simulatorRun;
  if (alive.expired()) co_return;
  // An older run still waits for its tools but drops what they said, so a slow early refresh
  // cannot overwrite a later one. A tool that did not start is read as one that printed nothing.
  if (run.isNewest()) {
    simulators.set(DeviceParsers::simulators(simulatorOutput.value_or("")));
    avds.set(DeviceParsers::avds(avdOutput.value_or("")));
  }
  // Awaited after the first lists are set, so simulators and AVDs show without waiting for
  // Flutter. The model may go during these waits too, hence the second check.
  const auto flutterOutput = co_await flutterRun;
  const auto flutterPath = co_await flutterLookup;
  if (alive.expired()) co_return;
  if (run.isNewest()) {
    connected.set(DeviceParsers::flutterDevices(flutterOutput.value_or("")));
    // `command -v` prints where it found the name, or nothing: "/opt/flutter/bin/flutter\n" gives
    // true, "" or a lone newline false.
    flutterFound.set(!trimmingWhitespace(flutterPath.value_or("")).empty());
  }
}

void DevicesModel::changeBusy(const std::string& udid, int delta) {
  // Counted, so two overlapping actions on one simulator keep it busy until both have ended.
  if ((busyCount_[udid] += delta) <= 0) busyCount_.erase(udid);
  std::set<std::string> udids;
  for (const auto& [key, count] : busyCount_) udids.insert(key);
  busy.set(std::move(udids));
}

Task<void> DevicesModel::runWhileBusy(std::string udid, std::vector<std::vector<std::string>> commands) {
  const std::weak_ptr<int> alive = alive_;
  const auto shell = shell_;
  changeBusy(udid, +1);
  // Lowers the count on a throw as well, which a plain call after the loop would miss.
  OnExit done(alive, [this, udid] { changeBusy(udid, -1); });
  // One after another, each result dropped: a failed `simctl boot` still lets the Simulator
  // application open. The loop uses nothing of the model, so it finishes even without it.
  for (auto& command : commands) co_await shell->output(std::move(command));
}

Task<void> DevicesModel::boot(SimulatorDevice device) {
  if (!simulatorTool_) return nothingToDo();
  return runWhileBusy(device.udid, {command({*simulatorTool_, "simctl", "boot", device.udid}),
                                    command({"/usr/bin/open", "-a", "Simulator"})});
}

Task<void> DevicesModel::shutdown(SimulatorDevice device) {
  if (!simulatorTool_) return nothingToDo();
  return runWhileBusy(device.udid, {command({*simulatorTool_, "simctl", "shutdown", device.udid})});
}

void DevicesModel::launch(const std::string& avd) {
  if (androidSDK_) shell_->launchDetached(command({emulatorProgram(), "-avd", avd}));
}

Task<void> DevicesModel::refreshAfter(std::chrono::milliseconds delay) {
  // Taken before the sleep, because afterwards `this` may no longer be valid to read it from.
  const std::weak_ptr<int> alive = alive_;
  co_await sleepFor(delay);
  if (!alive.expired()) co_await refresh();
}

}  // namespace quor
