// The folders view's empty state, Flutter devices through the device shell, the system
// notifier's test for a notification server, the probe verbs read from outside, and what the
// window hears of a store's file set aside.
#include <giomm.h>

#include <regex>

#include "AppModelFixture.hpp"
#include "QuorKit/Async.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorUI/app/SystemNotifier.hpp"

namespace quor::test {
namespace {

using ExtrasTests = AppModelFixture;

// A store that could not read its file whole moves it aside at its first write, losing nothing;
// the window says what was set aside and where the file is now, whichever store it was.
TEST_F(ExtrasTests, AStoreFileSetAsideIsSaidWithWhereItWent) {
  support.write("settings.json", R"({"theme":)");                         // cut short
  support.write("tasks.json/in-the-way", "");                              // a folder in its place
  support.write("overrides.json", R"({"/p/shop|backend":{"command":)");   // cut short
  makeModel();
  const Project shop{"/p/shop", "shop", "/p/shop", {}};
  struct Case {
    std::string file;
    std::string what;
    std::function<void()> write;
  };
  const std::vector<Case> cases = {
      {"settings.json", "settings", [&] { model->setTheme(ThemeID::violet); }},
      {"tasks.json", "tasks", [&] { model->addTask("Ship it", "", shop); }},
      {"overrides.json", "service settings",
       [&] { model->overrides().set(Override{std::nullopt, "make serve", std::nullopt}, "/p/shop|backend"); }},
  };
  for (const auto& [file, what, write] : cases) {
    SCOPED_TRACE(file);
    model->statusMessage.set(std::nullopt);
    write();
    // The tasks are written in the background: their word comes from the main loop.
    ASSERT_TRUE(eventually([&] { return model->statusMessage.get().has_value(); }));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(support.path()))
      if (entry.path().filename().string().starts_with(file + ".unreadable-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(model->statusMessage.get()->text,
              "Couldn't read all of your " + what + ". Their file was set aside as “" + aside[0].string() + "”.");
  }
}

TEST_F(ExtrasTests, TheFoldersViewIsEmptyWhenOnlySkippedFoldersAreThere) {
  root.makeFolder("node_modules");
  makeModel();
  model->setViewMode(ViewMode::folders);
  EXPECT_EQ(model->emptyState(), std::nullopt);  // none before the first scan
  scan();
  EXPECT_EQ(model->emptyState(), EmptyStateKind::noProjects);
  auto scanning = model->refresh();
  EXPECT_EQ(model->emptyState(), std::nullopt);  // none while a scan runs
  blockOn(std::move(scanning));
  EXPECT_EQ(model->emptyState(), EmptyStateKind::noProjects);
  root.makeFolder("notes");
  scan();
  EXPECT_EQ(model->emptyState(), std::nullopt);
}

class ScriptedShell final : public DeviceShell {
 public:
  std::vector<std::vector<std::string>> calls;
  Task<std::optional<std::string>> output(std::vector<std::string> arguments) override {
    calls.push_back(std::move(arguments));
    co_return R"([{"id":"linux","name":"Linux"},{"id":"emulator-5554"},{"id":"pixel","name":"Pixel 7"}])";
  }
  void launchDetached(std::vector<std::string>) override {}
};

TEST_F(ExtrasTests, FlutterDevicesAreListedThroughTheDeviceShell) {
  auto shell = std::make_shared<ScriptedShell>();
  AppModel::Parts parts;
  parts.devices = std::make_unique<DevicesModel>(shell, std::nullopt, std::nullopt);
  parts.notifier = notifier;
  parts.desktop = recordingDesktop(desktop);
  parts.settings = std::make_unique<SettingsStore>(support / "settings.json");
  parts.tasksFile = support / "tasks.json";
  AppModel model(GitService(), std::move(parts));
  auto devices = blockOn(model.flutterDevices());
  EXPECT_EQ(devices, (std::vector<FlutterDevice>{{"linux", "Linux"}, {"pixel", "Pixel 7"}}));
  EXPECT_EQ(shell->calls, std::vector<std::vector<std::string>>{LoginShell::commandArguments("flutter devices --machine")});
}

TEST(SystemNotifierStatus, AuthorizedOnlyWhileANotificationServerOwnsItsName) {
  Gio::init();
  SystemNotifier notifier;
  EXPECT_EQ(blockOn(notifier.authorizationStatus()), NotificationAuthorization::notDetermined);
  bool owned = false;
  auto id = Gio::DBus::own_name(Gio::DBus::BusType::SESSION, std::string(SystemNotifier::busName), {},
                                [&](const auto&, const Glib::ustring&) { owned = true; });
  ASSERT_TRUE(MainThread::iterateUntil([&] { return owned; }, 10000)) << "no private session bus";
  EXPECT_EQ(blockOn(notifier.authorizationStatus()), NotificationAuthorization::authorized);
  EXPECT_TRUE(blockOn(notifier.requestAuthorization()));
  Gio::DBus::unown_name(id);
}

// The probe with its own support folder.
std::string probe(const TempDir& support, const std::string& arguments) {
  return shellOutput("QuorSupportDir='" + support.path().string() + "' " + QUOR_PROBE_PATH + " " + arguments);
}

TEST(ProbeVerbs, ModelAndHomePrintTheirShapes) {
  TempDir root, support;
  root.write("web/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
  root.write("lib/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
  auto web = (root / "web").string(), lib = (root / "lib").string();
  auto model = nlohmann::json::parse(probe(support, "model --scan-root '" + root.path().string() +
                                           "' --pin '" + web + "' --run '" + web + "' Frontend --wait-ms 10"));
  EXPECT_EQ(model["projects"], (nlohmann::json{lib, web}));
  EXPECT_EQ(model["pendingInstall"], web);
  EXPECT_EQ(model["setup"]["phase"], "confirm");
  EXPECT_EQ(model["setup"]["steps"][0]["title"], "Install packages with npm");
  EXPECT_EQ(model["snapshot"]["pinned"][0]["id"], web);
  for (auto key : {"states", "lastRun", "notifications", "isScanning", "statusMessage"}) EXPECT_TRUE(model.contains(key));
  auto home = probe(support, "home --scan-root '" + root.path().string() + "' --search LI --page 'folder:" + lib + "/src'");
  EXPECT_EQ(home, "{\"tiles\":[{\"id\":\"" + lib + "\",\"title\":\"lib\",\"kind\":\"project\"}],\"emptyState\":null,"
                  "\"isFiltering\":true,\"counts\":{\"All Projects\":2,\"Pinned\":0,\"Running\":0,\"Full-stack\":0,"
                  "\"Flutter\":0},\"crumbs\":[{\"title\":\"Projects\",\"page\":\"home\"},{\"title\":\"lib\",\"page\":"
                  "\"project:" + lib + "\"},{\"title\":\"src\",\"page\":null}],\"page\":\"folder:" + lib + "/src\"}\n");
}

}  // namespace
}  // namespace quor::test
