// The Flutter device picker, the devices panel and its launch lists over the real application
// model under Xvfb: with the fake `flutter`, `emulator` and `adb` on the search path and the
// real device shell, and, for the simulator paths Linux cannot run, a fake device shell.
// With QUOR_BROWSER_SHOTS set, the picker and the panel are also rendered, light and dark.
#include <gtest/gtest.h>

#include <chrono>

#include "FakeDeviceTools.hpp"
#include "FakeSimulatorShell.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/browser/BrowserTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"
#include "QuorUI/browser/RunPill.hpp"
#include "QuorUI/devices/FlutterDevicePicker.hpp"
#include "QuorUI/devices/FlutterDevicesPanel.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;

class DeviceViews : public test::AppModelFixture {
 protected:
  static void SetUpTestSuite() { test::initGtk(); }

  // A Flutter app with its packages fetched, scanned by a model over `devicesModel`.
  Project makeFlutterApp(std::unique_ptr<DevicesModel> devicesModel) {
    root.write("phone/pubspec.yaml", "name: phone\ndependencies:\n  flutter:\n    sdk: flutter\n");
    root.write("phone/.dart_tool/package_config.json", "{}");
    devices = std::move(devicesModel);
    makeModel();
    scan();
    return projectNamed("phone");
  }

  DevicesModel& devicesModel() { return model->devices(); }
  bool loaded() { return !devicesModel().isLoading.get(); }

  static std::vector<std::string> rowIDs(DeviceCard& card) { return card.rows().ids(); }
};

// The picker and the panel side by side over one model, as the home page and a run pill show
// them together.
struct PickerAndPanel : Gtk::Box {
  FlutterDevicePicker picker;
  FlutterDevicesPanel panel;
  int dismissed = 0;
  PickerAndPanel(AppModel& model, const Project& project)
      : Gtk::Box(Gtk::Orientation::HORIZONTAL, 24), picker(model, project, [this] { ++dismissed; }), panel(model) {
    panel.set_hexpand(true);
    panel.set_margin(24);
    picker.set_valign(Gtk::Align::START);
    append(picker);
    append(panel);
  }
};

TEST_F(DeviceViews, APickedDeviceClosesTheRunPillsPopoverAndTheProjectRunsOnIt) {
  test::FakeDeviceTools tools;
  tools.addPhone("R58M", "Galaxy S21");
  const Project phone = makeFlutterApp(tools.model());
  // As the main window installs it.
  RunPill::devicePicker() = [](AppModel& m, const Project& p, std::function<void()> dismiss) -> Gtk::Widget* {
    return Gtk::make_managed<FlutterDevicePicker>(m, p, std::move(dismiss));
  };
  RunPill pill(*model, phone);
  test::BrowserWindow window(pill, 420, 200);
  pill.choose(RunAction::flutter);
  auto* picker = test::findFirst<FlutterDevicePicker>(pill);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(pill.showsDevices());
  // Showing it loads the lists; during the load nothing claims that no device is ready.
  EXPECT_TRUE(devicesModel().isLoading.get());
  EXPECT_FALSE(picker->showsNothingReady());
  ASSERT_TRUE(test::eventually([&] { return loaded() && picker->showsSpinner() == false; }));
  ASSERT_NE(picker->deviceButton("linux"), nullptr);
  ASSERT_NE(picker->deviceButton("R58M"), nullptr);
  EXPECT_NE(test::findLabel(*picker, "Run phone on\u2026"), nullptr);
  EXPECT_FALSE(picker->showsStartSection());  // nothing to start: no AVD, no simulator tool
  window.shoot(*dynamic_cast<Gtk::Widget*>(picker->get_native()), "picker-ready-light");

  test::click(*picker->deviceButton("R58M"));
  EXPECT_FALSE(pill.showsDevices());
  ASSERT_TRUE(test::eventually([&] { return tools.runs() == "-d R58M\n"; }));
  EXPECT_TRUE(test::eventually([&] { return pill.shape().kind == RunPillShape::Kind::stop; }));
}

TEST_F(DeviceViews, AStartedEmulatorIsListedEverywhereOnceTheListsReload) {
  test::FakeDeviceTools tools;
  tools.addAVD("Pixel_7_API_34");
  const Project phone = makeFlutterApp(tools.model());
  PickerAndPanel views(*model, phone);
  test::BrowserWindow window(views, 1280, 560);
  auto& picker = views.picker;
  auto& panel = views.panel;
  ASSERT_TRUE(test::eventually([&] { return loaded() && picker.startButton("Pixel_7_API_34"); }));
  window.settle();
  EXPECT_EQ(picker.startRowTitles(), std::vector<std::string>{"Pixel 7 API 34"});
  EXPECT_FALSE(panel.simulatorsCard().get_visible()) << "no simulator tool here";
  EXPECT_EQ(panel.emulatorsCard().idleDetail(), "1 from Android Studio");
  EXPECT_EQ(rowIDs(panel.readyCard()), std::vector<std::string>{"linux"});
  EXPECT_EQ(picker.footer(), std::nullopt);
  window.shoot("picker-and-panel-light");

  test::click(*picker.startButton("Pixel_7_API_34"));
  EXPECT_EQ(picker.footer(), "Starting Pixel 7 API 34\u2026 it appears above when ready.");
  ASSERT_TRUE(test::eventually([&] { return tools.launched() == "Pixel_7_API_34\n"; }));
  // The emulator is up after a second, but only the reload 12 s after the start shows it.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(test::eventually([&] { return picker.deviceButton("emulator-5554") != nullptr; }, 30000));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 11s);
  window.settle();
  EXPECT_EQ(picker.footer(), std::nullopt);
  EXPECT_EQ(rowIDs(panel.emulatorsCard()), std::vector<std::string>{"emulator-5554"});
  EXPECT_EQ(panel.emulatorsCard().idleDetail(), std::nullopt);
  EXPECT_EQ(rowIDs(panel.readyCard()), (std::vector<std::string>{"linux", "emulator-5554"}));
  window.shoot("picker-and-panel-emulator-light");
}

TEST_F(DeviceViews, AHangingFlutterEndsWithinItsLimitAndTheListsStayUsable) {
  test::FakeDeviceTools tools;
  tools.addAVD("Pixel_7");
  tools.hang();
  const Project phone = makeFlutterApp(tools.model(1500ms));
  PickerAndPanel views(*model, phone);
  test::BrowserWindow window(views, 1280, 560);
  auto& panel = views.panel;
  ASSERT_TRUE(devicesModel().isLoading.get());
  EXPECT_TRUE(panel.readyCard().showsSpinner());
  EXPECT_FALSE(panel.showsRefresh());
  // The limit, then SIGTERM to the tool's group and SIGKILL 2 s later at the most.
  ASSERT_TRUE(test::eventually(
      [&] { return loaded() && !views.picker.showsSpinner() && !panel.readyCard().showsSpinner(); }, 8000));
  EXPECT_TRUE(panel.showsRefresh());
  // Flutter is installed, so this desktop is offered though its list never came.
  EXPECT_FALSE(views.picker.showsNothingReady());
  EXPECT_NE(views.picker.deviceButton("linux"), nullptr);
  EXPECT_EQ(views.picker.startRowTitles(), std::vector<std::string>{"Pixel 7"});
  EXPECT_EQ(panel.readyCard().idleDetail(), "Launch a simulator or emulator.");

  ASSERT_TRUE(panel.launchEmulatorButton().get_sensitive());
  test::click(panel.launchEmulatorButton());
  ASSERT_TRUE(panel.emulatorPopover().get_visible());
  auto* list = panel.emulatorList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->listHeight(), 56);
  ASSERT_NE(list->row("Pixel_7"), nullptr);
  window.shoot(panel.emulatorPopover(), "emulator-list-light");
  test::click(list->row("Pixel_7")->launchButton());
  EXPECT_FALSE(panel.emulatorPopover().get_visible()) << "launching closes the list at once";
  EXPECT_TRUE(test::eventually([&] { return tools.launched() == "Pixel_7\n"; }));
}

class SimulatorViews : public DeviceViews {
 protected:
  std::shared_ptr<test::FakeSimulatorShell> shell = std::make_shared<test::FakeSimulatorShell>();

  Project makeMacLikeApp() {
    shell->simulators = {{"U1", "iPhone 13", "iOS 17.2", false},
                         {"U2", "iPhone 15", "iOS 18.0", true},
                         {"U3", "iPhone 16", "iOS 18.0", false},
                         {"U4", "iPad Air", "iOS 18.0", false}};
    return makeFlutterApp(std::make_unique<DevicesModel>(shell, std::nullopt, test::FakeSimulatorShell::tool));
  }
};

TEST_F(SimulatorViews, SimulatorsBootAndShutDownFromTheCardsAndTheList) {
  const Project phone = makeMacLikeApp();
  PickerAndPanel views(*model, phone);
  test::BrowserWindow window(views, 1280, 600);
  auto& panel = views.panel;
  ASSERT_TRUE(test::eventually([&] { return loaded() && !rowIDs(panel.simulatorsCard()).empty(); }));
  window.settle();
  EXPECT_TRUE(panel.simulatorsCard().get_visible());
  EXPECT_EQ(rowIDs(panel.simulatorsCard()), std::vector<std::string>{"U2"});
  EXPECT_EQ(panel.emulatorsCard().idleDetail(),
            "Install Android Studio and create a virtual device to see Android emulators here.");
  EXPECT_FALSE(panel.launchEmulatorButton().get_sensitive());
  // Idle simulators of the newest runtime only, by name.
  EXPECT_EQ(views.picker.startRowTitles(), (std::vector<std::string>{"iPad Air", "iPhone 16"}));

  // A window another test shows on the display takes the focus, which would close a list that
  // hides when its window loses it: this one stays up until the views close it themselves.
  panel.simulatorPopover().set_autohide(false);
  test::click(panel.launchSimulatorButton());
  auto* list = panel.simulatorList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->listHeight(), 40 * 4 + 28 * 2 + 16);
  using State = DevicesPanelRules::LaunchRowState;
  EXPECT_EQ(list->row("U2")->state(), State::running);
  EXPECT_EQ(list->row("U3")->state(), State::launch);
  window.shoot(panel.simulatorPopover(), "simulator-list-light");

  shell->toolDelay = 300ms;
  test::click(list->row("U3")->launchButton());
  EXPECT_TRUE(test::eventually([&] { return list->row("U3")->state() == State::busy; }));
  ASSERT_TRUE(test::eventually([&] { return list->row("U3")->state() == State::running; }));
  EXPECT_TRUE(panel.simulatorPopover().get_visible()) << "a simulator start leaves the list open";
  EXPECT_EQ(shell->count("Simulator"), 1) << "the Simulator application comes forward";
  EXPECT_EQ(rowIDs(panel.simulatorsCard()), (std::vector<std::string>{"U2", "U3"}));
  panel.simulatorPopover().popdown();
  window.shoot("simulators-light");

  shell->toolDelay = 10ms;
  for (const char* udid : {"U2", "U3"}) {
    ASSERT_NE(panel.shutDownButton(udid), nullptr) << udid;
    test::click(*panel.shutDownButton(udid));
  }
  ASSERT_TRUE(test::eventually([&] { return rowIDs(panel.simulatorsCard()).empty(); }));
  EXPECT_EQ(panel.simulatorsCard().idleDetail(), "4 available");
}

TEST_F(SimulatorViews, LateResultsNeverReachAClosedOrDestroyedView) {
  const Project phone = makeMacLikeApp();
  auto closed = std::make_unique<FlutterDevicePicker>(*model, phone, [] {});
  auto destroyed = std::make_unique<FlutterDevicePicker>(*model, phone, [] {});
  Gtk::Box both(Gtk::Orientation::HORIZONTAL);
  both.append(*closed);
  both.append(*destroyed);
  test::BrowserWindow window(both, 800, 400);
  ASSERT_TRUE(test::eventually([&] { return loaded() && closed->startButton("U3") && destroyed->startButton("U4"); }));

  test::click(*closed->startButton("U3"));
  test::click(*destroyed->startButton("U4"));
  EXPECT_EQ(closed->footer(), "Starting iPhone 16\u2026 it appears above when ready.");
  closed->set_visible(false);  // as a closed popover: unmapped
  EXPECT_EQ(closed->footer(), std::nullopt);
  both.remove(*destroyed);
  destroyed.reset();
  // The boots and the reloads 4 s after them still happen, for every view that shows devices.
  ASSERT_TRUE(test::eventually([&] {
    const auto& s = devicesModel().connected.get();
    return s.size() == 4;  // the desktop, the simulator booted before and the two started
  }, 10000));
  EXPECT_EQ(closed->footer(), std::nullopt);
}

TEST_F(SimulatorViews, OverlappingLoadsKeepTheSpinnerUntilTheLastAndShowTheNewest) {
  const Project phone = makeMacLikeApp();
  FlutterDevicePicker picker(*model, phone, [] {});
  test::BrowserWindow window(picker, 400, 400);
  ASSERT_TRUE(test::eventually([&] { return loaded(); }));
  shell->toolDelay = 800ms;
  auto older = devicesModel().refresh();
  shell->toolDelay = 10ms;
  shell->simulators[0].isBooted = true;  // the newer load sees iPhone 13 booted
  auto newer = devicesModel().refresh();
  ASSERT_TRUE(test::eventually([&] { return newer.isDone(); }));
  EXPECT_FALSE(older.isDone());
  EXPECT_TRUE(test::eventually([&] { return picker.deviceButton("U1") != nullptr; }));
  EXPECT_TRUE(picker.showsSpinner()) << "the older load still runs";
  ASSERT_TRUE(test::eventually([&] { return older.isDone(); }));
  EXPECT_TRUE(test::eventually([&] { return !picker.showsSpinner(); }));
  EXPECT_NE(picker.deviceButton("U1"), nullptr) << "the older load's lists are not applied";
}

TEST_F(DeviceViews, LooksRightLightDarkAndInAnotherTheme) {
  if (!std::getenv("QUOR_BROWSER_SHOTS")) GTEST_SKIP() << "set QUOR_BROWSER_SHOTS to write screenshots";
  test::FakeDeviceTools tools;
  for (const char* avd : {"Pixel_7_API_34", "Pixel_Tablet", "Wear_OS_Round"}) tools.addAVD(avd);
  tools.addPhone("R58M", "Galaxy S21");
  const Project phone = makeFlutterApp(tools.model());
  const std::vector<std::tuple<AppearanceMode, ThemeID, std::string>> looks{
      {AppearanceMode::light, ThemeID::ember, "light"},
      {AppearanceMode::dark, ThemeID::ember, "dark"},
      {AppearanceMode::light, ThemeID::ocean, "ocean-light"}};
  for (const auto& [appearance, theme, name] : looks) {
    PickerAndPanel views(*model, phone);
    test::BrowserWindow window(views, 1280, 560, appearance, theme);
    ASSERT_TRUE(test::eventually([&] { return loaded() && views.picker.startButton("Pixel_Tablet"); }));
    window.shoot("devices-" + name);
    test::click(views.panel.launchEmulatorButton());
    window.shoot(views.panel.emulatorPopover(), "emulator-list-" + name);
    views.panel.emulatorPopover().popdown();
  }
}

}  // namespace
}  // namespace quor
