// What the device views show, decided without a window: the picker's rows, the panel's idle
// texts, the "emulator-" rule, "and N more", and the launch lists' heights.
#include <gtest/gtest.h>

#include "QuorCore/devices/DevicesModel.hpp"
#include "QuorUI/devices/DeviceViewRules.hpp"

namespace quor {
namespace {

using namespace DevicesPanelRules;

// The udid is derived from the name, so sim("a", ...) has the udid "U-a". Give simulators within
// one test different names, or they share an identity wherever a udid is looked up, as in the busy
// set.
SimulatorDevice sim(const std::string& name, const std::string& runtime, bool booted = false) {
  return {"U-" + name, name, runtime, booted};
}

// Sets the availability flag together with the list, because simulatorsToStart answers with an
// empty list while the flag is false, however many simulators the facts hold.
DeviceFacts withSimulators(std::vector<SimulatorDevice> simulators) {
  DeviceFacts facts;
  facts.simulators = std::move(simulators);
  facts.simulatorsAvailable = true;
  return facts;
}

// Keeps the order of the devices, so a comparison with the result checks the sorting as well as
// the selection.
std::vector<std::string> names(const std::vector<SimulatorDevice>& devices) {
  std::vector<std::string> result;
  for (const auto& device : devices) result.push_back(device.name);
  return result;
}

TEST(DevicePickerRules, TitleAndTheNothingReadyLineWaitForTheLoad) {
  EXPECT_EQ(DevicePickerRules::title("shop"), "Run shop on\u2026");
  DeviceFacts facts;
  facts.isLoading = true;
  EXPECT_FALSE(DevicePickerRules::showsNothingReady(facts));
  // The same empty facts now give the opposite answer: an empty list means that nothing is ready
  // only once the load has ended.
  facts.isLoading = false;
  EXPECT_TRUE(DevicePickerRules::showsNothingReady(facts));
  facts.connected = {{"linux", "Linux"}};
  EXPECT_FALSE(DevicePickerRules::showsNothingReady(facts));
  EXPECT_EQ(DevicePickerRules::startingText("Pixel 7"), "Starting Pixel 7\u2026 it appears above when ready.");
}

// The picker is never a dead end: with Flutter installed this desktop is offered whatever
// Flutter's list said, and a missing Flutter or Android SDK is said in so many words.
TEST(DevicePickerRules, OffersThisDesktopWhereFlutterIsAndSaysWhatIsMissing) {
  struct Case {
    std::string name;
    // Three states: true is installed, false is looked for and not found, and nullopt is not
    // looked for yet. Only false counts as a missing tool, which is why the last row expects no
    // missing tools although Flutter is not known to be there.
    std::optional<bool> flutterFound;
    std::vector<FlutterDevice> connected;
    std::vector<std::string> avds;
    bool sdk;
    // Compared in order. The desktop stays where Flutter listed it and is not added twice; when
    // Flutter lists only the phone, the desktop is appended after it, giving R58M, linux.
    std::vector<std::string> ready;  // ids
    bool nothingReady;
    std::string nothingReadyText;
    std::size_t missing;
  };
  const FlutterDevice phone{"R58M", "Galaxy S21"};
  const FlutterDevice linux{"linux", "Linux"};
  // In the row without Flutter and SDK no device is ready, yet nothingReady is false: the two
  // missing-tool messages explain the empty list instead. The text is checked in each row, even
  // where the line would not be shown, and it gains "Start one below." only in the row that has an
  // emulator to start.
  const std::vector<Case> cases{
      {"an empty list from an installed Flutter", true, {}, {}, true, {"linux"}, false, "No device is ready yet.", 0},
      {"Flutter lists the desktop itself", true, {linux, phone}, {}, true, {"linux", "R58M"}, false,
       "No device is ready yet.", 0},
      {"a phone only", true, {phone}, {}, true, {"R58M", "linux"}, false, "No device is ready yet.", 0},
      {"no Flutter, no SDK", false, {}, {}, false, {}, false, "No device is ready yet.", 2},
      {"not looked yet, an emulator to start", std::nullopt, {}, {"Pixel"}, true, {}, true,
       "No device is ready yet. Start one below.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceFacts facts;
    facts.flutterFound = c.flutterFound;
    facts.connected = c.connected;
    facts.avds = c.avds;
    // The presence of the hint is what marks the SDK as missing, so it is left unset for the rows
    // that have one.
    if (!c.sdk) facts.androidHint = "Install Android Studio and create a virtual device to see Android emulators here.";
    std::vector<std::string> ready;
    for (const auto& device : DevicePickerRules::readyDevices(facts)) ready.push_back(device.id);
    EXPECT_EQ(ready, c.ready);
    EXPECT_EQ(DevicePickerRules::showsNothingReady(facts), c.nothingReady);
    EXPECT_EQ(DevicePickerRules::nothingReadyText(facts), c.nothingReadyText);
    EXPECT_EQ(DevicePickerRules::missingTools(facts).size(), c.missing);
  }
  DeviceFacts missing;
  missing.flutterFound = false;
  missing.androidHint = "Install Android Studio and create a virtual device to see Android emulators here.";
  // Flutter's message comes first. The Android one is a fixed opening sentence followed by the
  // hint, so changing the hint's wording changes this text too.
  EXPECT_EQ(DevicePickerRules::missingTools(missing),
            (std::vector<std::string>{
                "Flutter was not found. Install it and put the flutter command on your PATH, then refresh.",
                "No Android SDK was found. Install Android Studio and create a virtual device to see Android "
                "emulators here."}));
}

TEST(DevicePickerRules, OffersFourIdleSimulatorsOfTheNewestRuntimeAndNeverABootedOne) {
  // In the model's order: booted first, then by name.
  auto facts = withSimulators({sim("iPhone 15", "iOS 18.0", true), sim("iPad Air", "iOS 18.0"),
                               sim("iPad Pro", "iOS 18.0"), sim("iPhone 13", "iOS 17.2"), sim("iPhone 14", "iOS 18.0"),
                               sim("iPhone 15 Plus", "iOS 18.0"), sim("iPhone 15 Pro", "iOS 18.0"),
                               sim("iPhone SE", "iOS 18.0")});
  // Of the eight, iPhone 15 drops out as booted and iPhone 13 for its older runtime, 17.2 against
  // 18.0. Six remain and the first four in the given order are taken, which leaves out iPhone 15
  // Pro and iPhone SE.
  EXPECT_EQ(names(DevicePickerRules::simulatorsToStart(facts)),
            (std::vector<std::string>{"iPad Air", "iPad Pro", "iPhone 14", "iPhone 15 Plus"}));
  EXPECT_TRUE(DevicePickerRules::showsStartSection(facts));
}

TEST(DevicePickerRules, TheStartSectionNeedsSomethingIdleToStart) {
  struct Case {
    std::vector<SimulatorDevice> simulators;
    std::vector<std::string> avds;
    bool simulatorsAvailable;
    bool shown;
  };
  const std::vector<Case> cases{
      {{sim("iPhone 15", "iOS 17.2", true)}, {}, true, false},        // all booted, no AVD
      {{sim("iPhone 15", "iOS 17.2", true)}, {"Pixel_7"}, true, true},  // an AVD
      {{sim("iPhone 15", "iOS 17.2")}, {}, true, true},               // an idle simulator
      {{sim("iPhone 15", "iOS 17.2")}, {}, false, false},             // ... without the tool
      {{}, {}, false, false},
  };
  for (const auto& c : cases) {
    DeviceFacts facts;
    facts.simulators = c.simulators;
    facts.avds = c.avds;
    facts.simulatorsAvailable = c.simulatorsAvailable;
    EXPECT_EQ(DevicePickerRules::showsStartSection(facts), c.shown) << c.avds.size() << c.simulatorsAvailable;
    // The list itself has to be empty, not just the section hidden: the fourth row holds an idle
    // simulator that could not be started without the tool.
    if (!c.simulatorsAvailable) {
      EXPECT_TRUE(DevicePickerRules::simulatorsToStart(facts).empty());
    }
  }
}

TEST(DevicesPanelRules, OnlyAnEmulatorPrefixMakesARunningEmulator) {
  DeviceFacts facts;
  // The match is on the id, is case-sensitive and includes the hyphen, so "Emulator-5556" and the
  // bare "emulator" are both left out. The order of the connected devices is kept.
  facts.connected = {{"emulator-5554", "Pixel 7"}, {"linux", "Linux"}, {"Emulator-5556", "Upper"},
                     {"emulator", "Bare"},        {"R58M", "Galaxy"}, {"emulator-5558", "Tablet"}};
  std::vector<std::string> ids;
  for (const auto& device : runningEmulators(facts)) ids.push_back(device.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"emulator-5554", "emulator-5558"}));
}

// Four and five are the two sides of the limit: four devices fill the card with no overflow text,
// while five still give four rows plus "and 1 more". flutterFound is not set, so no desktop row is
// added to the counted devices.
TEST(DevicesPanelRules, TheReadyCardListsFourAndCountsTheRest) {
  for (const auto& [count, rows, overflow] : std::vector<std::tuple<int, std::size_t, std::optional<std::string>>>{
           {0, 0, std::nullopt}, {4, 4, std::nullopt}, {5, 4, "and 1 more"}, {6, 4, "and 2 more"}}) {
    DeviceFacts facts;
    for (int index = 0; index < count; ++index) facts.connected.push_back({"d" + std::to_string(index), "D"});
    EXPECT_EQ(readyRows(facts).size(), rows) << count;
    EXPECT_EQ(readyOverflow(facts), overflow) << count;
  }
}

TEST(DevicesPanelRules, IdleDetailsFollowWhatIsMissing) {
  DeviceFacts facts;
  EXPECT_EQ(simulatorIdleDetail(facts), "Add one in Xcode \u2192 Settings \u2192 Platforms.");
  facts.simulators = {sim("a", "iOS 17.2"), sim("b", "iOS 17.2"), sim("c", "iOS 17.2")};
  EXPECT_EQ(simulatorIdleDetail(facts), "3 available");

  // An AVD is present on purpose: the hint about the missing SDK must win over the count of AVDs.
  // Only after the hint is reset does the text depend on the list, empty or counted.
  facts.androidHint = "Install Android Studio and create a virtual device to see Android emulators here.";
  facts.avds = {"Pixel_7"};
  EXPECT_EQ(emulatorIdleDetail(facts), *facts.androidHint);
  facts.androidHint.reset();
  facts.avds.clear();
  EXPECT_EQ(emulatorIdleDetail(facts), "Create one in Android Studio \u2192 Device Manager.");
  facts.avds = {"Pixel_7", "Tablet", "Wear"};
  EXPECT_EQ(emulatorIdleDetail(facts), "3 from Android Studio");

  // Nothing is ready while Flutter is missing, and the ready card says why, as the picker does.
  for (const auto found : {std::optional<bool>(), std::optional(true)}) {
    facts.flutterFound = found;
    EXPECT_EQ(readyIdleDetail(facts), "Launch a simulator or emulator.");
  }
  facts.flutterFound = false;
  EXPECT_EQ(readyIdleDetail(facts),
            "Flutter was not found. Install it and put the flutter command on your PATH, then refresh.");
}

TEST(DevicesPanelRules, TheSpinnerShowsOnlyWhileALoadHasNothingToShow) {
  DeviceFacts facts;
  facts.isLoading = true;
  EXPECT_TRUE(showsLoadingIndicator(facts));
  EXPECT_EQ(refreshTitle(facts), std::nullopt);
  facts.avds = {"Pixel_7"};  // AVDs alone do not end it
  EXPECT_TRUE(showsLoadingIndicator(facts));
  facts.connected = {{"linux", "Linux"}};
  EXPECT_FALSE(showsLoadingIndicator(facts));
  // Connected devices are cleared first, so that the simulator alone is shown to end the spinner.
  facts.connected.clear();
  facts.simulators = {sim("a", "iOS 17.2")};
  EXPECT_FALSE(showsLoadingIndicator(facts));
  // With both lists empty again, only the ended load keeps the spinner away, and the refresh
  // title, withheld during the load, comes back.
  facts.isLoading = false;
  facts.simulators.clear();
  EXPECT_FALSE(showsLoadingIndicator(facts));
  EXPECT_EQ(refreshTitle(facts), "Refresh");
}

TEST(DevicesPanelRules, ASimulatorRowIsBusyBeforeItIsRunning) {
  DeviceFacts facts;
  const auto booted = sim("a", "iOS 17.2", true), idle = sim("b", "iOS 17.2");
  EXPECT_EQ(simulatorRowState(booted, facts), LaunchRowState::running);
  EXPECT_EQ(simulatorRowState(idle, facts), LaunchRowState::launch);
  // Busy is tested before booted, so a running simulator that is being shut down reads as busy,
  // not as running. The set holds udids, here "U-a" and "U-b".
  facts.busy = {booted.udid, idle.udid};
  EXPECT_EQ(simulatorRowState(booted, facts), LaunchRowState::busy);
  EXPECT_EQ(simulatorRowState(idle, facts), LaunchRowState::busy);
}

// A row takes 40, a runtime heading 28 and the padding 16, capped at 380. Three rows under two
// headings give 120 + 56 + 16 = 192, and an empty list keeps its 16. Emulators have no headings:
// nine rows give 360 + 16 = 376, while ten would need 416 and are cut to 380.
TEST(DevicesPanelRules, LaunchListsGrowWithTheirRowsUpTo380) {
  EXPECT_EQ(simulatorListHeight(3, 2), 192);
  EXPECT_EQ(simulatorListHeight(20, 3), 380);
  EXPECT_EQ(simulatorListHeight(0, 0), 16);
  EXPECT_EQ(emulatorListHeight(1), 56);
  EXPECT_EQ(emulatorListHeight(9), 376);
  EXPECT_EQ(emulatorListHeight(10), 380);
}

// A shell for models that never run a tool here.
class SilentShell final : public DeviceShell {
 public:
  // A coroutine that finishes with no output, so a model can be built over this shell without
  // starting a process.
  Task<std::optional<std::string>> output(std::vector<std::string>) override { co_return std::nullopt; }
  void launchDetached(std::vector<std::string>) override {}
};

// No refresh is run, so the facts come from what the constructor was given: the second argument is
// the Android SDK path and the third the simulator tool. Without a path the hint is set, and
// without a tool the simulator card is hidden. Both models run on the same machine; only these
// arguments tell them apart.
TEST(DeviceFacts, SimulatorsAreAvailableOnlyWithTheSimulatorTool) {
  auto shell = std::make_shared<SilentShell>();
  DevicesModel linux(shell, std::nullopt, std::nullopt);
  EXPECT_FALSE(DeviceFacts::of(linux).simulatorsAvailable);
  EXPECT_TRUE(DeviceFacts::of(linux).androidHint.has_value());
  EXPECT_FALSE(showsSimulatorCard(DeviceFacts::of(linux)));
  DevicesModel mac(shell, std::filesystem::path("/sdk"), std::string("/usr/bin/xcrun"));
  EXPECT_TRUE(showsSimulatorCard(DeviceFacts::of(mac)));
  EXPECT_FALSE(DeviceFacts::of(mac).androidHint.has_value());
}

}  // namespace
}  // namespace quor
