#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sigc++/sigc++.h>

#include "QuorCore/devices/FlutterDevice.hpp"
#include "QuorCore/devices/SimulatorDevice.hpp"

namespace quor {

class DevicesModel;

// What the device views are drawn from: one reading of the devices model.
struct DeviceFacts {
  std::vector<SimulatorDevice> simulators;
  std::vector<std::string> avds;
  std::vector<FlutterDevice> connected;
  bool isLoading = false;
  std::set<std::string> busy;
  // The simulator tool is installed (never on Linux), or it has reported simulators.
  bool simulatorsAvailable = false;
  std::optional<std::string> androidHint;
  std::optional<bool> flutterFound;  // none until a refresh has looked

  static DeviceFacts of(const DevicesModel& model);
  // Calls `changed` whenever one of the lists or the loading flag changes (not `busy`, which
  // only the simulator list follows); a tracked slot ends with its view.
  static void watch(DevicesModel& model, const sigc::slot<void()>& changed);
};

// The Flutter device picker's decisions, apart from any widget.
namespace DevicePickerRules {

// How many idle simulators the picker offers to start.
inline constexpr std::size_t simulatorsOffered = 4;

std::string title(const std::string& projectName);
// What the project can run on now: the devices Flutter lists, and this desktop wherever
// Flutter is installed, since Flutter runs on the Linux desktop whether or not its list (slow
// on a first run, cut off at the tool's time limit) says so.
std::vector<FlutterDevice> readyDevices(const DeviceFacts& facts);
// The "No device is ready yet" line: only once a load has found nothing, and not while the
// missing tools are what the picker has to say.
bool showsNothingReady(const DeviceFacts& facts);
// "Start one below." only when there is something below to start.
std::string nothingReadyText(const DeviceFacts& facts);
// What is missing here for Flutter to run an app: Flutter itself, the Android tools.
std::vector<std::string> missingTools(const DeviceFacts& facts);
// The first idle simulators of the newest runtime; none where simulators are unavailable.
std::vector<SimulatorDevice> simulatorsToStart(const DeviceFacts& facts);
// The start section: something idle to start.
bool showsStartSection(const DeviceFacts& facts);
std::string startingText(const std::string& deviceName);

}  // namespace DevicePickerRules

// The Flutter devices panel's and its launch lists' decisions, apart from any widget.
namespace DevicesPanelRules {

// Ready devices listed before the "and N more" line.
inline constexpr std::size_t readyRowsShown = 4;
inline constexpr const char* emulatorPrefix = "emulator-";

bool showsSimulatorCard(const DeviceFacts& facts);
std::vector<SimulatorDevice> bootedSimulators(const DeviceFacts& facts);
// The Flutter devices that are Android emulators: their id starts with "emulator-".
std::vector<FlutterDevice> runningEmulators(const DeviceFacts& facts);
std::vector<FlutterDevice> readyRows(const DeviceFacts& facts);
// "and 2 more" past the rows shown; none when every device has a row.
std::optional<std::string> readyOverflow(const DeviceFacts& facts);

// The idle blocks' details, shown while a card has no running row.
std::string simulatorIdleDetail(const DeviceFacts& facts);
std::string emulatorIdleDetail(const DeviceFacts& facts);
// Where Flutter itself is missing, nothing can be ready: the ready card says so, as the picker
// does.
std::string readyIdleDetail(const DeviceFacts& facts);

// The small spinner under the card titles: only while a load runs with nothing known yet.
bool showsLoadingIndicator(const DeviceFacts& facts);
// The header's "Refresh" is away while a load runs.
std::optional<std::string> refreshTitle(const DeviceFacts& facts);

// What the end of a launch list row shows; busy wins over running.
enum class LaunchRowState { launch, running, busy };
LaunchRowState simulatorRowState(const SimulatorDevice& simulator, const DeviceFacts& facts);

// The scrolling heights of the launch lists, growing with their rows up to 380.
int simulatorListHeight(std::size_t simulators, std::size_t runtimes);
int emulatorListHeight(std::size_t avds);

}  // namespace DevicesPanelRules
}  // namespace quor
