/*
 * These tests feed DeviceParsers the text printed by device tools, such as simctl and flutter, and
 * check the device lists it reads from them. They then check what is built on those lists: a
 * shortlist to offer and groups by runtime, both ordered by version number. Output that cannot be
 * read is expected to give an empty list, not an exception. The Android SDK search works on real
 * folders in a temporary directory, and the last test sends captured text through the probe
 * program.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QuorCore/devices/DeviceParsers.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using nlohmann::json;
namespace DP = DeviceParsers;

// Builds one complete, available device; tests then erase or replace single fields, so each case
// differs from a good entry in one respect.
json sim(const std::string& udid, const std::string& name, const std::string& state = "Shutdown") {
  return {{"udid", udid}, {"name", name}, {"state", state}, {"isAvailable", true}, {"deviceTypeIdentifier", "x"}};
}

// Wraps a map from runtime identifier to device array in the outer object the parser looks for.
std::string simctl(const json& devices) { return json{{"devices", devices}}.dump(2); }

// Reduces a result to its ids, so that one comparison checks both which devices were kept and
// their order.
std::vector<std::string> udids(const std::vector<SimulatorDevice>& devices) {
  std::vector<std::string> result;
  for (const auto& device : devices) result.push_back(device.udid);
  return result;
}

// The last two outputs hold a good device beside a malformed part: a runtime whose value is text,
// and an array with a number in it. Either one empties the whole result, so a caller never gets a
// partial list.
TEST(DeviceParsers, SimulatorsFromBadOutputAreEmpty) {
  const std::vector<std::string> outputs{
      "", "xcrun: error: unable to find utility \"simctl\"", "[]", "{\"runtimes\": {}}",
      "{\"devices\": []}",
      simctl({{"com.apple.CoreSimulator.SimRuntime.iOS-17-2", json::array({sim("A", "iPhone")})},
              {"com.apple.CoreSimulator.SimRuntime.iOS-18-0", "oops"}}),
      simctl({{"com.apple.CoreSimulator.SimRuntime.iOS-17-2", json::array({sim("A", "iPhone"), 3})}})};
  for (const auto& output : outputs) EXPECT_TRUE(DP::simulators(output).empty()) << output;
}

TEST(DeviceParsers, SimulatorsKeepAvailableIOSDevicesBootedFirstThenByName) {
  json unavailable = sim("GONE", "Gone");
  // Only a real false removes a device. The next two entries, with text in this field or no field
  // at all, are kept.
  unavailable["isAvailable"] = false;
  json textAvailable = sim("TEXT", "alpha");
  textAvailable["isAvailable"] = "no";
  json noAvailable = sim("NOAV", "Bravo");
  noAvailable.erase("isAvailable");
  json noState = sim("NOST", "charlie");
  // A device without a state is kept and counts as not booted, whereas one without a name, below,
  // is dropped.
  noState.erase("state");
  json noName = sim("NONAME", "x");
  noName.erase("name");
  // Booted and idle devices are spread over both iOS runtimes, so the expected order can only come
  // from sorting the merged list. The tvOS and watchOS entries must vanish.
  const auto output = simctl({
      {"com.apple.CoreSimulator.SimRuntime.iOS-17-2",
       json::array({sim("B2", "iPhone 15", "Booted"), unavailable, textAvailable, noName, sim("LOW", "iphone 15", "booted")})},
      {"com.apple.CoreSimulator.SimRuntime.iOS-18-0", json::array({noAvailable, noState, sim("B1", "Apple", "Booted")})},
      {"com.apple.CoreSimulator.SimRuntime.tvOS-17-2", json::array({sim("TV", "Apple TV")})},
      {"com.apple.CoreSimulator.SimRuntime.watchOS-10-2", json::array({sim("W", "Watch")})},
  });
  const auto devices = DP::simulators(output);
  // Booted devices come first: Apple, then iPhone 15. The idle ones follow by name without regard
  // to case: alpha, Bravo, charlie, iphone 15. A comparison by bytes would put Bravo before alpha.
  EXPECT_EQ(udids(devices), (std::vector<std::string>{"B1", "B2", "TEXT", "NOAV", "NOST", "LOW"}));
  // The runtime's shown name comes from the end of its identifier: iOS-18-0 becomes iOS 18.0.
  EXPECT_EQ(devices[0], (SimulatorDevice{"B1", "Apple", "iOS 18.0", true}));
  EXPECT_EQ(devices[1].runtime, "iOS 17.2");
  EXPECT_FALSE(devices[5].isBooted) << "only \"Booted\" counts";
}

// The three names compare as equal, so the sort must be stable; otherwise devices could change
// places between refreshes.
TEST(DeviceParsers, SimulatorNamesDifferingOnlyInCaseKeepInputOrder) {
  const auto output = simctl({{"com.apple.CoreSimulator.SimRuntime.iOS-17-2",
                               json::array({sim("1", "iPad"), sim("2", "IPAD"), sim("3", "ipad")})}});
  EXPECT_EQ(udids(DP::simulators(output)), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(DeviceParsers, AvdListDropsBlankAndLogLines) {
  // A line counts as a name if no blank is left inside it after trimming, which removes both the
  // log line and the two words. The repeated name stays twice, as the parser does not merge
  // duplicates.
  const std::string output =
      "Pixel_7_API_34\n"
      "\n"
      "  \tTablet_API_33 \t\n"
      "INFO    | Storing crashdata in: /tmp/android/emu-crash.db\n"
      "two words\n"
      "Pixel_7_API_34\n";
  EXPECT_EQ(DP::avds(output), (std::vector<std::string>{"Pixel_7_API_34", "Tablet_API_33", "Pixel_7_API_34"}));
  EXPECT_TRUE(DP::avds("").empty());
  EXPECT_EQ(DP::displayName("Pixel_7_API_34"), "Pixel 7 API 34");
}

TEST(DeviceParsers, FlutterDevicesNeedAnArrayOfObjects) {
  struct Case {
    std::string output;
    std::vector<FlutterDevice> devices;
  };
  // The fault's place decides how much is lost. A list item that is not an object empties the
  // result, but an object whose id is missing or not text is skipped alone, so linux and the
  // emulator survive in the last case.
  const std::vector<Case> cases{
      {"", {}},
      {"Flutter is not installed", {}},
      {R"({"id": "linux", "name": "Linux"})", {}},
      {R"([{"id": "linux", "name": "Linux"}, "chrome"])", {}},
      {R"([{"id": "linux", "name": "Linux", "isSupported": true}, {"id": 7, "name": "Seven"},
           {"name": "No id"}, {"id": "emulator-5554", "name": "sdk gphone64"}])",
       {{"linux", "Linux"}, {"emulator-5554", "sdk gphone64"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(DP::flutterDevices(c.output), c.devices) << c.output;
}

// What `flutter devices --machine` printed with its own lines around the list: the startup lock's
// wait, an upgrade notice in its box, a note after it.
const std::string flutterMachineOutput = R"([
  {
    "name": "Linux",
    "id": "linux",
    "isSupported": true,
    "targetPlatform": "linux-x64",
    "emulator": false,
    "sdk": "Ubuntu 24.04 LTS 6.8.0-49-generic",
    "capabilities": {
      "hotReload": true,
      "screenshot": false
    }
  },
  {
    "name": "Chrome",
    "id": "chrome",
    "isSupported": true,
    "targetPlatform": "web-javascript",
    "emulator": false,
    "sdk": "Google Chrome 131.0.6778.85"
  }
])";

// The tool may print its own lines before and after the JSON, so the parser has to find where the
// list begins and ends.
TEST(DeviceParsers, FlutterDevicesAreReadWhereTheirListStartsPastTheToolsOwnLines) {
  const std::vector<FlutterDevice> both{{"linux", "Linux"}, {"chrome", "Chrome"}};
  // Two of the cases have a square bracket ahead of the list, one inside the upgrade box and one
  // at the very start of the output. Taking the first bracket as the start of the JSON would
  // therefore lose both devices. The last case shows that skipping leading lines does not relax
  // the rule on items that are not objects.
  const std::vector<std::pair<std::string, std::vector<FlutterDevice>>> cases{
      {flutterMachineOutput, both},
      {"Waiting for another flutter command to release the startup lock...\n" + flutterMachineOutput + "\n", both},
      {"  \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n"
       "  \xE2\x95\x91 A new version of Flutter is available! [Run flutter upgrade] \xE2\x95\x91\n"
       "  \xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D\n\n" +
           flutterMachineOutput + "\nRun \"flutter emulators\" to list and start any available device emulators.\n",
       both},
      {"[\xE2\x9C\x93] Flutter (Channel stable, 3.24.5)\n" + flutterMachineOutput, both},
      {"Waiting for another flutter command to release the startup lock...\n", {}},
      {"Waiting...\n[{\"id\": \"linux\", \"name\": \"Linux\"}, \"chrome\"]\n", {}},
  };
  for (const auto& [output, devices] : cases) EXPECT_EQ(DP::flutterDevices(output), devices) << output;
}

// Candidates are tried in order: ANDROID_HOME, ANDROID_SDK_ROOT, then Android/Sdk under the home
// folder. One without emulator/emulator in it is passed over.
TEST(DeviceParsers, AndroidSDKIsTheFirstCandidateWithAnEmulator) {
  test::TempDir dir;
  const auto home = dir.makeFolder("home");
  const auto sdkHome = dir.makeFolder("sdk-home");
  const auto sdkRoot = dir.makeFolder("sdk-root");
  // The sdk-home folder gets no emulator yet, so the first checks prove that a variable naming an
  // existing folder is not enough.
  dir.write("sdk-root/emulator/emulator", "");
  dir.write("home/Android/Sdk/emulator/emulator", "");

  using Env = std::map<std::string, std::string>;
  EXPECT_EQ(DP::androidSDK(Env{{"ANDROID_HOME", sdkHome}, {"ANDROID_SDK_ROOT", sdkRoot}}, home), sdkRoot);
  EXPECT_EQ(DP::androidSDK(Env{{"ANDROID_HOME", sdkHome}}, home), home / "Android" / "Sdk");
  EXPECT_EQ(DP::androidSDK(Env{{"ANDROID_HOME", ""}}, home), home / "Android" / "Sdk");
  // Must come after the checks above: from here on ANDROID_HOME qualifies, and the same
  // environment that gave sdkRoot now gives sdkHome.
  dir.write("sdk-home/emulator/emulator", "");
  EXPECT_EQ(DP::androidSDK(Env{{"ANDROID_HOME", sdkHome}, {"ANDROID_SDK_ROOT", sdkRoot}}, home), sdkHome);
  // With no variables and a home folder that does not exist, no candidate is left.
  EXPECT_EQ(DP::androidSDK(Env{}, dir / "nobody"), std::nullopt);
}

// Uses the udid as the name too, since the shortlist tests look only at ids, runtimes and the
// booted flag.
std::vector<SimulatorDevice> devices(std::initializer_list<std::tuple<const char*, const char*, bool>> list) {
  std::vector<SimulatorDevice> result;
  for (const auto& [udid, runtime, booted] : list) result.push_back({udid, udid, runtime, booted});
  return result;
}

// Booted devices of any runtime take the places first, in input order; idle ones of the newest
// runtime fill what remains of the limit.
TEST(DeviceParsers, ShortlistOffersBootedThenIdleOfTheNewestRuntime) {
  const auto mixed = devices({{"old1", "iOS 16.4", true}, {"new1", "iOS 17.10", false}, {"old2", "iOS 16.4", true},
                              {"mid", "iOS 17.9", false}, {"new2", "iOS 17.10", false}, {"new3", "iOS 17.10", false},
                              {"new4", "iOS 17.10", false}, {"new5", "iOS 17.10", false}});
  // The two booted devices leave two of the four places, which go to new1 and new2. The device on
  // 17.9 is passed over because versions compare number by number, and 10 is greater than 9;
  // compared as text, 17.9 would win.
  EXPECT_EQ(udids(DP::shortlist(mixed, 4)), (std::vector<std::string>{"old1", "old2", "new1", "new2"}));
  EXPECT_TRUE(DP::shortlist(mixed, 0).empty());
  EXPECT_TRUE(DP::shortlist({}, 4).empty());
  // The newest runtime has only booted devices: no idle device joins them.
  const auto bootedNewest = devices({{"a", "iOS 18.0", true}, {"b", "iOS 17.2", false}});
  // The newest runtime is chosen among all devices, booted ones included. The idle device on 17.2
  // stays out although three places are free.
  EXPECT_EQ(udids(DP::shortlist(bootedNewest, 4)), (std::vector<std::string>{"a"}));
  // 17.2.1 is newer than 17.2.
  const auto patch = devices({{"a", "iOS 17.2", false}, {"b", "iOS 17.2.1", false}});
  EXPECT_EQ(udids(DP::shortlist(patch, 4)), (std::vector<std::string>{"b"}));
  // A number too large for 64 bits is no part of the version: [] is older than [0].
  const auto huge = devices({{"a", "iOS 99999999999999999999", false}, {"b", "iOS 0", false}});
  EXPECT_EQ(udids(DP::shortlist(huge, 4)), (std::vector<std::string>{"b"}));
}

// The input mixes the runtimes and has 17.9 ahead of 17.10, so neither input order nor a
// comparison as text gives the expected groups.
TEST(DeviceParsers, GroupsByRuntimeNewestFirstWithNamesSorted) {
  std::vector<SimulatorDevice> list{{"1", "iPhone SE", "iOS 17.9", false},
                                    {"2", "iPhone 15", "iOS 18.0", false},
                                    {"3", "iPad", "iOS 17.10", false},
                                    {"4", "apple", "iOS 18.0", true}};
  const auto groups = DP::groupedByRuntime(list);
  // Stops here on a wrong count, because the checks below index the groups directly.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].runtime, "iOS 18.0");
  EXPECT_EQ(groups[1].runtime, "iOS 17.10");
  EXPECT_EQ(groups[2].runtime, "iOS 17.9");
  // Within the group the name decides: apple comes before iPhone 15, although the input has them
  // the other way round.
  EXPECT_EQ(udids(groups[0].devices), (std::vector<std::string>{"4", "2"}));
}

// Checks the path from standard input through the parser to printed JSON, once for simctl and once
// for flutter.
TEST(DeviceParsers, ProbePrintsParsedDevicesAsJSON) {
  test::TempDir dir;
  const auto input = dir.write("simctl.json", simctl({{"com.apple.CoreSimulator.SimRuntime.iOS-17-2",
                                                       json::array({sim("U1", "iPhone 15", "Booted")})}}));
  const auto printed = test::shellOutput(std::string(QUOR_PROBE_PATH) + " parse-devices simctl < " + input.string());
  // Both sides are parsed before comparing, so spacing and the order of keys in the printed text
  // do not matter.
  EXPECT_EQ(json::parse(printed),
            json::parse(R"([{"udid":"U1","name":"iPhone 15","runtime":"iOS 17.2","isBooted":true}])"));

  // The waiting line is included so that the probe, too, must find the list behind the tool's own
  // output.
  const auto flutter = dir.write("flutter.txt", "Waiting for another flutter command to release the startup lock...\n" +
                                                    flutterMachineOutput + "\n");
  EXPECT_EQ(json::parse(test::shellOutput(std::string(QUOR_PROBE_PATH) + " parse-devices flutter < " + flutter.string())),
            json::parse(R"([{"id":"linux","name":"Linux"},{"id":"chrome","name":"Chrome"}])"));
}

}  // namespace
}  // namespace quor
