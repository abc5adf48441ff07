/*
 * Turns one reading of the devices model into the lists, texts and yes-or-no answers that the
 * device views show. A view takes its facts with DeviceFacts::of(), passes them to the rules of
 * the picker or the panel, and does so again when the slot given to DeviceFacts::watch() is
 * called. The rules work on their arguments alone and keep no state, so answers drawn from the
 * same facts agree with each other. Much turns on flutterFound having three values: none, before a
 * refresh has looked, equals neither true nor false.
 */
#include "QuorUI/devices/DeviceViewRules.hpp"

#include <algorithm>
#include <iterator>

#include "QuorKit/TextCut.hpp"
#include "QuorCore/devices/DeviceParsers.hpp"
#include "QuorCore/devices/DevicesModel.hpp"
#include "QuorCore/devices/FlutterHostDevice.hpp"

namespace quor {

DeviceFacts DeviceFacts::of(const DevicesModel& model) {
  DeviceFacts facts;
  facts.simulators = model.simulators.get();
  facts.avds = model.avds.get();
  facts.connected = model.connected.get();
  facts.isLoading = model.isLoading.get();
  facts.busy = model.busy.get();
  // Either sign is enough: simulators that were reported count even when the tool check says no.
  facts.simulatorsAvailable = model.hasSimulatorTool() || !facts.simulators.empty();
  facts.androidHint = model.androidHint();
  facts.flutterFound = model.flutterFound.get();
  return facts;
}

void DeviceFacts::watch(DevicesModel& model, const sigc::slot<void()>& changed) {
  // One slot goes to several signals, so a load that changes several lists calls it several times.
  // A change of androidHint or of the simulator tool alone calls nothing; it is picked up at the
  // next reading.
  for (auto* signal : {&model.simulators.signalChanged(), &model.avds.signalChanged(), &model.connected.signalChanged(),
                       &model.isLoading.signalChanged(), &model.flutterFound.signalChanged()})
    signal->connect(changed);
}

namespace {

constexpr const char* flutterMissingText =
    "Flutter was not found. Install it and put the flutter command on your PATH, then refresh.";

}  // namespace

namespace DevicePickerRules {

std::string title(const std::string& projectName) { return "Run " + oneLine(projectName) + " on\u2026"; }

std::vector<FlutterDevice> readyDevices(const DeviceFacts& facts) {
  auto devices = facts.connected;
  const bool listed = std::ranges::any_of(devices, [](const auto& device) { return device.id == flutterHostDevice; });
  // While flutterFound is none this is false, so the desktop is not offered before a refresh has
  // found Flutter. The id check keeps it from appearing twice.
  if (facts.flutterFound == true && !listed)
    devices.push_back({std::string(flutterHostDevice), std::string(flutterHostDeviceName)});
  return devices;
}

bool showsNothingReady(const DeviceFacts& facts) {
  // An unset flutterFound passes the last test, because none differs from false.
  return readyDevices(facts).empty() && !facts.isLoading && facts.flutterFound != false;
}

std::string nothingReadyText(const DeviceFacts& facts) {
  return showsStartSection(facts) ? "No device is ready yet. Start one below." : "No device is ready yet.";
}

std::vector<std::string> missingTools(const DeviceFacts& facts) {
  std::vector<std::string> texts;
  // Compared with false rather than negated, so that none does not count as missing.
  if (facts.flutterFound == false)
    texts.emplace_back(flutterMissingText);
  if (facts.androidHint) texts.push_back("No Android SDK was found. " + *facts.androidHint);
  return texts;
}

std::vector<SimulatorDevice> simulatorsToStart(const DeviceFacts& facts) {
  if (!facts.simulatorsAvailable) return {};
  std::vector<SimulatorDevice> idle;
  // Booted simulators are dropped before the shortlist is made, so they take none of its places.
  std::ranges::copy_if(facts.simulators, std::back_inserter(idle), [](const auto& device) { return !device.isBooted; });
  return DeviceParsers::shortlist(idle, simulatorsOffered);
}

bool showsStartSection(const DeviceFacts& facts) {
  const bool idleSimulator = facts.simulatorsAvailable &&
                             std::ranges::any_of(facts.simulators, [](const auto& device) { return !device.isBooted; });
  // A virtual device counts even if its emulator already runs, as avds holds names and no state.
  return idleSimulator || !facts.avds.empty();
}

std::string startingText(const std::string& deviceName) {
  return "Starting " + oneLine(deviceName) + "\u2026 it appears above when ready.";
}

}  // namespace DevicePickerRules

namespace DevicesPanelRules {

bool showsSimulatorCard(const DeviceFacts& facts) { return facts.simulatorsAvailable; }

std::vector<SimulatorDevice> bootedSimulators(const DeviceFacts& facts) {
  std::vector<SimulatorDevice> booted;
  std::ranges::copy_if(facts.simulators, std::back_inserter(booted), [](const auto& device) { return device.isBooted; });
  return booted;
}

std::vector<FlutterDevice> runningEmulators(const DeviceFacts& facts) {
  std::vector<FlutterDevice> emulators;
  std::ranges::copy_if(facts.connected, std::back_inserter(emulators),
                       [](const auto& device) { return device.id.starts_with(emulatorPrefix); });
  return emulators;
}

std::vector<FlutterDevice> readyRows(const DeviceFacts& facts) {
  // The cap keeps the end iterator inside the list: 2 connected devices give 2 rows, 6 give 4.
  const auto shown = std::min(facts.connected.size(), readyRowsShown);
  return std::vector<FlutterDevice>(facts.connected.begin(), facts.connected.begin() + static_cast<std::ptrdiff_t>(shown));
}

std::optional<std::string> readyOverflow(const DeviceFacts& facts) {
  // Uses the same limit as readyRows(), so rows and remainder add up: 4 devices give none, 6 give
  // "and 2 more".
  if (facts.connected.size() <= readyRowsShown) return std::nullopt;
  return "and " + std::to_string(facts.connected.size() - readyRowsShown) + " more";
}

std::string simulatorIdleDetail(const DeviceFacts& facts) {
  if (facts.simulators.empty()) return "Add one in Xcode \u2192 Settings \u2192 Platforms.";
  return std::to_string(facts.simulators.size()) + " available";
}

std::string emulatorIdleDetail(const DeviceFacts& facts) {
  // The hint goes first, so it is shown even when virtual devices are known.
  if (facts.androidHint) return *facts.androidHint;
  if (facts.avds.empty()) return "Create one in Android Studio \u2192 Device Manager.";
  return std::to_string(facts.avds.size()) + " from Android Studio";
}

std::string readyIdleDetail(const DeviceFacts& facts) {
  return facts.flutterFound == false ? flutterMissingText : "Launch a simulator or emulator.";
}

bool showsLoadingIndicator(const DeviceFacts& facts) {
  return facts.isLoading && facts.simulators.empty() && facts.connected.empty();
}

std::optional<std::string> refreshTitle(const DeviceFacts& facts) {
  if (facts.isLoading) return std::nullopt;
  return "Refresh";
}

LaunchRowState simulatorRowState(const SimulatorDevice& simulator, const DeviceFacts& facts) {
  // Tested first because a simulator being shut down can still be listed as booted and would read
  // "Running".
  if (facts.busy.contains(simulator.udid)) return LaunchRowState::busy;
  return simulator.isBooted ? LaunchRowState::running : LaunchRowState::launch;
}

namespace {
// Matches the launch row's 36 px minimum height in DeviceStyle plus the 4 px spacing of the list's
// rows_; a change to either belongs here too.
constexpr std::size_t rowHeight = 40;
constexpr std::size_t runtimeHeaderHeight = 28;
constexpr std::size_t listHeightPadding = 16;
constexpr std::size_t tallestList = 380;
}  // namespace

int simulatorListHeight(std::size_t simulators, std::size_t runtimes) {
  // 3 simulators in 2 runtimes give 120 + 56 + 16 = 192; 10 in one runtime would give 444 and are
  // held at 380, past which the list scrolls.
  return static_cast<int>(std::min(tallestList, rowHeight * simulators + runtimeHeaderHeight * runtimes + listHeightPadding));
}

int emulatorListHeight(std::size_t avds) {
  // 2 devices give 80 + 16 = 96, 9 give 376, and from 10 on the height stays at 380.
  return static_cast<int>(std::min(tallestList, rowHeight * avds + listHeightPadding));
}

}  // namespace DevicesPanelRules
}  // namespace quor
