/*
 * Reads the text that simctl, the Android emulator and flutter print, and looks up the Android SDK
 * folder. Simulators get a label such as "iOS 17.2" from the runtime key they are listed under.
 * The shortlist and the grouping work on such devices and read the numbers back out of that label
 * to find the newest runtime, so the label has to keep its digits. JSON that does not parse ends
 * as an empty list, not as an exception.
 */
#include "QuorCore/devices/DeviceParsers.hpp"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <system_error>
#include <nlohmann/json.hpp>

#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/ShellEnvironment.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor::DeviceParsers {
namespace {

using nlohmann::json;

// Empty pieces are dropped, so "a..b" split at '.' gives "a" and "b", and an empty text gives
// nothing. At the last piece `end` is the text's size, and the step past it ends the loop.
std::vector<std::string> piecesOf(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = std::min(text.find(separator, start), text.size());
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// "com.apple.CoreSimulator.SimRuntime.iOS-17-2" -> "iOS 17.2"; none for other platforms.
std::optional<std::string> iosRuntime(std::string_view key) {
  const auto components = piecesOf(key, '.');
  if (components.empty() || !components.back().starts_with("iOS-")) return std::nullopt;
  // For "iOS-17-2" the parts are "iOS", "17" and "2". The loop starts at 1 to pass over the
  // platform and puts a dot before every part but the first number.
  auto parts = piecesOf(components.back(), '-');
  std::string version;
  for (std::size_t i = 1; i < parts.size(); ++i) version += (i > 1 ? "." : "") + parts[i];
  return "iOS " + version;
}

// The user's collation of a case-folded text: equal keys for names that differ only in case.
std::string deviceNameCollationKey(const std::string& text) {
  // GLib allocates both strings, so each is freed here, the key only after it has been copied into
  // `result`. Comparing two keys byte by byte gives the collation order.
  gchar* folded = g_utf8_casefold(text.c_str(), static_cast<gssize>(text.size()));
  gchar* key = g_utf8_collate_key(folded, -1);
  std::string result = key;
  g_free(key);
  g_free(folded);
  return result;
}

// Sorts stably by name in the user's collation, after `before` (which ranks first).
template <class Ranked>
void sortByName(std::vector<SimulatorDevice>& devices, Ranked before) {
  // Each key is computed once and not at every comparison. The devices are moved out and back, so
  // `devices` holds only emptied values until it is refilled.
  std::vector<std::pair<std::string, SimulatorDevice>> keyed;
  for (auto& device : devices) keyed.emplace_back(deviceNameCollationKey(device.name), std::move(device));
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    if (before(a.second) != before(b.second)) return before(a.second);
    return a.first < b.first;
  });
  devices.clear();
  for (auto& entry : keyed) devices.push_back(std::move(entry.second));
}

// Only an explicit `false` in "isAvailable" drops a device; a missing or non-boolean value lets it
// through. The identifier and the name must be strings, while a missing state just means not
// booted.
std::optional<SimulatorDevice> simulatorFrom(const json& object, const std::string& runtime) {
  if (auto available = object.find("isAvailable"); available != object.end() && available->is_boolean() &&
                                                    !available->get<bool>())
    return std::nullopt;
  auto udid = object.find("udid");
  auto name = object.find("name");
  if (udid == object.end() || name == object.end() || !udid->is_string() || !name->is_string())
    return std::nullopt;
  auto state = object.find("state");
  const bool booted = state != object.end() && state->is_string() && state->get<std::string>() == "Booted";
  return SimulatorDevice{udid->get<std::string>(), name->get<std::string>(), runtime, booted};
}

// An empty array passes, so a runtime without devices does not count as one of the wrong shape.
bool isArrayOfObjects(const json& value) {
  return value.is_array() && std::all_of(value.begin(), value.end(), [](const json& item) { return item.is_object(); });
}

// The first JSON value that `text` holds from `at` on, whatever follows it; none when none starts
// there.
std::optional<json> valueStartingAt(std::string_view text, std::size_t at) {
  // Reading from a stream stops after one value, where json::parse would reject the text that
  // follows it. Malformed JSON throws here, and the catch turns that into none.
  std::istringstream stream{std::string(text.substr(at))};
  json value;
  try {
    stream >> value;
  } catch (const json::exception&) {
    return std::nullopt;
  }
  return value;
}

// The list of objects a tool prints for machines, read wherever it starts: flutter prints lines
// of its own around it ("Waiting for another flutter command to release the startup lock...", an
// upgrade notice), and the list starts a line of its own. Empty when no line starts one.
json machineList(std::string_view output) {
  for (std::size_t line = 0; line < output.size();) {
    const std::size_t end = std::min(output.find('\n', line), output.size());
    // The newline is not among the skipped characters, so a blank line gives `first == end` and is
    // passed over, as is npos when only blanks are left. A line such as "[info] ready" does start
    // with a bracket but does not parse, and the search goes on with the next line.
    const std::size_t first = output.find_first_not_of(" \t\r", line);
    if (first < end && output[first] == '[')
      if (auto value = valueStartingAt(output, first); value && isArrayOfObjects(*value)) return std::move(*value);
    line = end + 1;
  }
  return json::array();
}

// This covers more than 0 to 9, for example "²" or digits of other scripts. from_chars does not
// read those, so a run that holds one is dropped whole.
bool isNumberCharacter(gunichar c) {
  const auto type = g_unichar_type(c);
  return type == G_UNICODE_DECIMAL_NUMBER || type == G_UNICODE_LETTER_NUMBER || type == G_UNICODE_OTHER_NUMBER;
}

// "iOS 17.2.1" -> {17, 2, 1}: the runs of number characters that read as 64-bit integers.
std::vector<std::int64_t> version(const std::string& runtime) {
  std::vector<std::int64_t> numbers;
  std::string run;
  // Called at every character that is not part of a number, so the run is often empty and adds
  // nothing. `stop == end` demands that the whole run was read.
  auto finishRun = [&] {
    std::int64_t value = 0;
    const auto* end = run.data() + run.size();
    // A run too large for 64 bits leaves `value` untouched; it is dropped, not read as 0.
    const auto [stop, error] = std::from_chars(run.data(), end, value);
    if (!run.empty() && error == std::errc{} && stop == end) numbers.push_back(value);
    run.clear();
  };
  for (const char* p = runtime.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
    if (isNumberCharacter(g_utf8_get_char(p)))
      run.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    else
      finishRun();
  }
  // A number at the very end, the 2 of "iOS 17.2", has no character after it to finish its run.
  finishRun();
  return numbers;
}

// ANDROID_HOME is often set in ~/.bashrc: the login shell's environment once it is read.
std::map<std::string, std::string> processEnvironment() {
  std::map<std::string, std::string> environment;
  // Only the first '=' splits an entry, so a value may contain more of them. When a name occurs
  // twice, emplace keeps the first.
  for (const auto& entry : ShellEnvironment::base()) {
    std::string_view text(entry);
    if (auto equals = text.find('='); equals != std::string_view::npos)
      environment.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  return environment;
}

}  // namespace

std::vector<SimulatorDevice> simulators(std::string_view simctlJSON) {
  // With exceptions off, bad input gives a discarded value, which is not an object and so returns
  // an empty list.
  const auto root = json::parse(simctlJSON, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return {};
  const auto devices = root.find("devices");
  if (devices == root.end() || !devices->is_object()) return {};
  // One runtime of the wrong shape spoils the whole list.
  for (const auto& [key, list] : devices->items())
    if (!isArrayOfObjects(list)) return {};

  std::vector<SimulatorDevice> result;
  for (const auto& [key, list] : devices->items()) {
    // Keys of other platforms give no runtime and their devices are left out, though the shape
    // check above covered their lists too.
    const auto runtime = iosRuntime(key);
    if (!runtime) continue;
    for (const auto& object : list)
      if (auto device = simulatorFrom(object, *runtime)) result.push_back(std::move(*device));
  }
  sortByName(result, [](const SimulatorDevice& device) { return device.isBooted; });
  return result;
}

std::vector<std::string> avds(std::string_view listOutput) {
  std::vector<std::string> names;
  for (const auto& line : piecesOf(listOutput, '\n')) {
    // A space or a '|' inside the trimmed line marks it as log output, such as "INFO | Loading",
    // and not as a name.
    const auto name = trimmingSpacesAndTabs(line);
    if (!name.empty() && name.find_first_of("| ") == std::string_view::npos) names.emplace_back(name);
  }
  return names;
}

// An entry without a string "id" and "name" is skipped alone; the others are kept.
std::vector<FlutterDevice> flutterDevices(std::string_view machineJSON) {
  const auto root = machineList(machineJSON);
  std::vector<FlutterDevice> devices;
  for (const auto& object : root) {
    auto id = object.find("id");
    auto name = object.find("name");
    if (id != object.end() && name != object.end() && id->is_string() && name->is_string())
      devices.push_back({id->get<std::string>(), name->get<std::string>()});
  }
  return devices;
}

std::string displayName(std::string_view avd) {
  std::string name(avd);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// A variable that is set but points at a folder without the emulator does not end the search; the
// next candidate is tried.
std::optional<std::filesystem::path> androidSDK(const std::map<std::string, std::string>& environment,
                                                const std::filesystem::path& home) {
  std::vector<std::filesystem::path> candidates;
  for (const char* variable : {"ANDROID_HOME", "ANDROID_SDK_ROOT"})
    // An empty value would name the current folder; it names no SDK.
    if (auto found = environment.find(variable); found != environment.end() && !found->second.empty())
      candidates.emplace_back(found->second);
  candidates.push_back(home / "Android" / "Sdk");
  for (const auto& candidate : candidates) {
    std::error_code error;
    // The overload with an error code does not throw: a folder that cannot be examined counts as
    // one without the emulator.
    if (std::filesystem::exists(candidate / "emulator" / "emulator", error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> androidSDK() { return androidSDK(processEnvironment(), realHomeFolder()); }

// Versions compare number by number, so 17.10 is newer than 17.2. The newest runtime is sought
// among booted devices too, and if only booted ones have it, no idle device is added. `newest`
// stays null only for an empty input, where the predicate that reads it never runs.
std::vector<SimulatorDevice> shortlist(const std::vector<SimulatorDevice>& devices, std::size_t limit) {
  const SimulatorDevice* newest = nullptr;
  for (const auto& device : devices)
    if (newest == nullptr || version(device.runtime) > version(newest->runtime)) newest = &device;
  std::vector<SimulatorDevice> result;
  std::copy_if(devices.begin(), devices.end(), std::back_inserter(result), [](const auto& d) { return d.isBooted; });
  std::copy_if(devices.begin(), devices.end(), std::back_inserter(result),
               [&](const auto& d) { return !d.isBooted && d.runtime == newest->runtime; });
  // The booted devices come first, so the cut takes idle ones before it reaches them.
  if (result.size() > limit) result.resize(limit);
  return result;
}

std::vector<RuntimeGroup> groupedByRuntime(const std::vector<SimulatorDevice>& devices) {
  std::vector<RuntimeGroup> groups;
  for (const auto& device : devices) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.runtime == device.runtime; });
    // The insert may move the groups in memory, so `group` takes the iterator it returns.
    if (group == groups.end()) group = groups.insert(groups.end(), RuntimeGroup{device.runtime, {}});
    group->devices.push_back(device);
  }
  // A rank that is the same for all leaves the name alone to decide, so booted devices get no
  // precedence inside a group.
  for (auto& group : groups) sortByName(group.devices, [](const SimulatorDevice&) { return false; });
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return version(a.runtime) > version(b.runtime); });
  return groups;
}

}  // namespace quor::DeviceParsers
