// The folders view's empty state, Flutter devices through the device shell, the system
// notifier's test for a notification server, the probe verbs read from outside, and what the
// window hears of a store's file not read whole.
#include <giomm.h>

#include <regex>

#include "AppModelFixture.hpp"
#include "QuorKit/Async.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorUI/app/SystemNotifier.hpp"

namespace quor::test {
namespace {

using ExtrasTests = AppModelFixture;

std::vector<std::filesystem::path> asideCopies(const std::filesystem::path& folder, const std::string& file) {
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(file + ".unreadable-")) aside.push_back(entry.path());
  return aside;
}

// A store that could not read its file whole says so as the model starts, before any write,
// with where the file still is; every such file in one message, as the window shows one at a
// time. It moves the file aside at its first write, losing nothing, and says where it went.
TEST_F(ExtrasTests, AStoreFileSetAsideIsSaidWithWhereItWent) {
  support.write("settings.json", R"({"theme":)");                         // cut short
  support.write("tasks.json/in-the-way", "");                              // a folder in its place
  support.write("overrides.json", R"({"/p/shop|backend":{"command":)");   // cut short
  makeModel();
  ASSERT_TRUE(model->statusMessage.get());
  EXPECT_EQ(model->statusMessage.get()->text,
            "Couldn't read all of your tasks, settings and service settings in “" + (support / "tasks.json").string() +
                "”, “" + (support / "settings.json").string() + "” and “" + (support / "overrides.json").string() +
                "”. The files are kept: the next save renames each “<name>.unreadable-<time>”.");
  for (const std::string file : {"settings.json", "tasks.json", "overrides.json"})
    EXPECT_TRUE(asideCopies(support.path(), file).empty()) << file << " was moved before any write";
  const auto folder = root.makeFolder("shop");
  const Project shop{folder.string(), "shop", folder, {}};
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
    const auto aside = asideCopies(support.path(), file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(model->statusMessage.get()->text,
              "Couldn't read all of your " + what + ". Their file was set aside as “" + aside[0].string() + "”.");
  }
}

// A user who starts with a task file cut short sees an empty list: they are told at once,
// before they change anything, where the file is and that it is kept; once their first task
// moves it aside they are told where it went, and neither word comes twice.
TEST_F(ExtrasTests, ATaskFileCutShortIsSaidAtStartAndOnceMoreWhenItGoesAside) {
  const std::string cutShort = R"([{"id":"0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B","projectID":"/p/shop","tit)";
  const auto file = support.write("tasks.json", cutShort);
  makeModel();
  EXPECT_TRUE(model->tasks.get().empty());
  ASSERT_TRUE(model->statusMessage.get());
  EXPECT_EQ(model->statusMessage.get()->text,
            "Couldn't read all of your tasks in “" + file.string() +
                "”. The file is kept: the next save renames it “tasks.json.unreadable-<time>”.");
  EXPECT_EQ(readFile(file), cutShort) << "loading leaves the file as it was";

  std::vector<std::string> said;
  model->statusMessage.signalChanged().connect([&said, this] {
    if (const auto& message = model->statusMessage.get()) said.push_back(message->text);
  });
  const auto folder = root.makeFolder("shop");
  const Project shop{folder.string(), "shop", folder, {}};
  model->addTask("Start over", "", shop);
  ASSERT_TRUE(eventually([&] { return !said.empty(); }));
  model->addTask("And again", "", shop);
  ASSERT_TRUE(eventually([&] { return readFile(file).find("And again") != std::string::npos; }));
  const auto aside = asideCopies(support.path(), "tasks.json");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0]), cutShort);
  bool settled = false;  // what the writes posted runs before this
  MainThread::post([&] { settled = true; });
  ASSERT_TRUE(eventually([&] { return settled; }));
  EXPECT_EQ(said, std::vector<std::string>{"Couldn't read all of your tasks. Their file was set aside as “" +
                                           aside[0].string() + "”."});
}

// Another program renamed a task while we renamed it too: ours is kept, theirs is kept beside
// the store, and the window says where.
TEST_F(ExtrasTests, AClashWithAnotherProgramsTasksIsSaidWithWhereTheirsAreKept) {
  makeModel();
  const auto folder = root.makeFolder("shop");
  const Project shop{folder.string(), "shop", folder, {}};
  const auto task = model->addTask("Shared", "", shop);
  ASSERT_TRUE(task);
  model->taskStore().finishWrites();
  auto theirs = nlohmann::json::parse(readFile(support / "tasks.json"));
  theirs[0]["title"] = "Renamed in another program";
  support.write("tasks.json", theirs.dump());
  model->statusMessage.set(std::nullopt);

  model->renameTask(*task, "Renamed here", "");
  ASSERT_TRUE(eventually([&] { return model->statusMessage.get().has_value(); }));
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(support.path()))
    if (entry.path().filename().string().starts_with("tasks.json.other-")) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(model->statusMessage.get()->text,
            "Your tasks were also changed by another program, in the same places. Yours are kept; the other version is "
            "saved as “" + kept[0].string() + "”.");
  EXPECT_EQ(model->tasks.get()[0].title, "Renamed here");
  EXPECT_EQ(nlohmann::json::parse(readFile(kept[0])), theirs);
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
