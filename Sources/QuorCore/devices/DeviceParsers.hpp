#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/devices/FlutterDevice.hpp"
#include "QuorCore/devices/SimulatorDevice.hpp"

namespace quor {

// Turns what the device tools print into values and orders them for display. Pure and
// stateless, callable from any thread; bad input gives an empty result, never an error.
namespace DeviceParsers {

// The simulators of one runtime, in display order; identified by `runtime`.
struct RuntimeGroup {
  std::string runtime;
  std::vector<SimulatorDevice> devices;

  const std::string& id() const { return runtime; }
  bool operator==(const RuntimeGroup&) const = default;
};

// `xcrun simctl list devices available -j`: the available iOS simulators, booted first, then by
// name (case-insensitive, in the user's collation).
std::vector<SimulatorDevice> simulators(std::string_view simctlJSON);

// `emulator -list-avds`: the AVD names in the tool's order, its log lines left out.
std::vector<std::string> avds(std::string_view listOutput);

// `flutter devices --machine`: the devices with a string "id" and "name", in order, from the JSON
// array of objects that starts a line of the output; the lines before and after it (flutter's
// banners) are passed over. Empty when no line starts such an array.
std::vector<FlutterDevice> flutterDevices(std::string_view machineJSON);

// "Pixel_7_API_34" -> "Pixel 7 API 34".
std::string displayName(std::string_view avd);

// The Android SDK folder: the first of $ANDROID_HOME, $ANDROID_SDK_ROOT and ~/Android/Sdk
// under `home` that holds emulator/emulator; none when no candidate does.
std::optional<std::filesystem::path> androidSDK(const std::map<std::string, std::string>& environment,
                                                const std::filesystem::path& home);
// The same for the environment children start from (ShellEnvironment::base) and the real home
// folder.
std::optional<std::filesystem::path> androidSDK();

// The simulators worth offering first: every booted one, then the idle ones of the newest
// runtime, in input order; at most `limit`.
std::vector<SimulatorDevice> shortlist(const std::vector<SimulatorDevice>& devices, std::size_t limit);

// The simulators grouped by runtime, newest runtime first, each group sorted by name.
std::vector<RuntimeGroup> groupedByRuntime(const std::vector<SimulatorDevice>& devices);

}  // namespace DeviceParsers
}  // namespace quor
