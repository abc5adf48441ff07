// The devices model against tool scripts, run by the real device shell.
#include <gtest/gtest.h>

#include <fstream>

#include "QuorKit/MainThread.hpp"
#include "QuorCore/devices/DevicesModel.hpp"
#include "QuorProcess/SystemDeviceShell.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// Checks how the devices model turns the output of flutter, xcrun and emulator into its three
// lists, with shell scripts standing in for the tools. One refresh fills the lists, then a launch
// is checked by the arguments its tool receives.
const std::string simctlOutput =
    R"({"devices": {"com.apple.CoreSimulator.SimRuntime.iOS-17-2": [{"udid": "U9", "name": "iPhone 15", "state": "Booted", "isAvailable": true}]}})";

TEST(DevicesModelTools, ReadsRealToolsThroughTheLoginShell) {
  test::TempDir dir;
  const auto home = test::testRoot() / "home";
  dir.writeScript("bin/flutter",
                  "[ \"$*\" = 'devices --machine' ] || exit 3\n"
                  "echo '[{\"id\": \"linux\", \"name\": \"Linux\"}, {\"id\": \"emulator-5554\", \"name\": \"sdk\"}]'");
  // Prints a full list, then noise on the error stream and exit code 1, so the simulator appears
  // only if the model parses standard output despite the failure and keeps the noise out of the
  // JSON.
  const auto tool = dir.writeScript(
      "xcrun", "[ \"$*\" = 'simctl list devices available -j' ] || exit 3\necho '" + simctlOutput +
                   "'\necho 'noise on the error stream' >&2\nexit 1");
  const auto sdkFolder = dir.makeFolder("sdk");
  dir.writeScript("sdk/emulator/emulator",
                  "echo 'INFO    | Android emulator version'\nprintf 'Pixel_7_API_34\\n\\nTablet\\n'");
  // Login shells reset PATH from the system profile; the user's profile puts the tools back.
  for (const char* profile : {".profile", ".zprofile", ".bash_profile"})
    std::ofstream(home / profile) << "PATH=\"" << (dir / "bin").string() << ":$PATH\"; export PATH\n";

  DevicesModel model(std::make_shared<SystemDeviceShell>(), sdkFolder, tool.string());
  auto refresh = model.refresh();
  ASSERT_TRUE(MainThread::iterateUntil([&] { return refresh.isDone(); }, 20000));
  // The runtime key ending in iOS-17-2 becomes iOS 17.2, and the state Booted becomes true.
  EXPECT_EQ(model.simulators.get(), (std::vector<SimulatorDevice>{{"U9", "iPhone 15", "iOS 17.2", true}}));
  // Of the four printed lines, the INFO line and the blank one are dropped.
  EXPECT_EQ(model.avds.get(), (std::vector<std::string>{"Pixel_7_API_34", "Tablet"}));
  EXPECT_EQ(model.connected.get(), (std::vector<FlutterDevice>{{"linux", "Linux"}, {"emulator-5554", "sdk"}}));
  EXPECT_FALSE(model.isLoading.get());

  // Replaced only after the refresh, which needed the listing script; the launch is seen through
  // the file, so the test polls for it.
  dir.writeScript("sdk/emulator/emulator", "echo \"$@\" > '" + (dir / "launched").string() + "'");
  model.launch("Tablet");
  EXPECT_TRUE(MainThread::iterateUntil([&] { return test::readFile(dir / "launched") == "-avd Tablet\n"; }, 5000));
}

}  // namespace
}  // namespace quor
