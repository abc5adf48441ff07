// A Quick Launch click with the real Brantic: the run link goes through the desktop (a
// desktop entry naming the built `brantic` as the handler of brantic:// links) and the pinned
// project runs, in a Brantic that is already running and in one the click starts. Each test
// has a session bus of its own, so the application's one-instance name is never shared.
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "QuorCore/settings/SettingsStore.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorUITests/widgets/WidgetSupport.hpp"
#include "widgets/QuickLaunchView.hpp"

namespace quor::test {
namespace {

constexpr const char* branticName = "dev.brantic.Brantic";

// A dbus-daemon of the test's own; children started with `environment()` use it.
class PrivateBus {
 public:
  PrivateBus() {
    auto [readEnd, writeEnd] = makePipe();
    SpawnRequest request;
    request.arguments = {"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"};
    request.base = EnvironmentBase::application;
    request.standardOutput = writeEnd;
    pid_ = spawnChild(request);
    close(writeEnd);
    char c = 0;
    while (readRetrying(readEnd, &c, 1) == 1 && c != '\n') address_ += c;
    close(readEnd);
  }
  ~PrivateBus() {
    if (connection_) g_object_unref(connection_);
    signalGroup(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  const std::string& address() const { return address_; }

  // The process that owns a name on this bus, if any.
  std::optional<pid_t> ownerOf(const std::string& name) {
    GVariant* reply = g_dbus_connection_call_sync(connection(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                                  g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(u)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (!reply) return std::nullopt;
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    return static_cast<pid_t>(pid);
  }

 private:
  GDBusConnection* connection() {
    if (!connection_)
      connection_ = g_dbus_connection_new_for_address_sync(
          address_.c_str(),
          GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                               G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, nullptr);
    return connection_;
  }

  pid_t pid_ = 0;
  std::string address_;
  GDBusConnection* connection_ = nullptr;
};

pid_t parentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  char state = 0;
  pid_t parent = 0;
  rest >> state >> parent;
  return parent;
}

class QuickLaunchRunTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The desktop's answer to "who opens brantic:// links": the built application.
    const std::filesystem::path data = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::create_directories(data / "applications");
    std::ofstream(data / "applications" / "dev.brantic.Brantic.desktop")
        << "[Desktop Entry]\nType=Application\nName=Brantic\nExec=" QUOR_BRANTIC_PATH " %u\n"
           "MimeType=x-scheme-handler/brantic;\n";
    std::ofstream(config / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/brantic=dev.brantic.Brantic.desktop\n";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  }

  void TearDown() override {
    if (const auto brantic = bus.ownerOf(branticName)) {
      kill(*brantic, SIGTERM);
      waitUntil([&] { return kill(*brantic, 0) != 0 || processStatus(*brantic)->state == 'Z'; }, 10000);
    }
    for (pid_t group : services) signalGroup(group, SIGKILL);
    WidgetTest::TearDown();
  }

  // A pinned project whose service writes its process id into `started` and keeps running.
  std::string pinProject(const std::string& name) {
    projects.write(name + "/Procfile", "web: echo $$ > started; sleep 600 & wait\n");
    const auto id = (projects / name).string();
    SettingsStore store(support / "settings.json");
    store.settings().modify([&](AppSettings& settings) {
      settings.scanRoot = projects.path();
      settings.pinnedProjectIDs.push_back(id);
      settings.onboardingCompleted = true;
      settings.quickPanelShortcutEnabled = false;  // the display is shared with other tests
    });
    store.save();
    return id;
  }

  // The process id the project's service wrote, once it has started.
  std::optional<pid_t> startedService(const std::string& name) {
    std::optional<pid_t> pid;
    waitUntil(
        [&] {
          std::ifstream file(projects / name / "started");
          pid_t value = 0;
          if (file >> value) pid = value;
          return pid.has_value();
        },
        30000);
    if (pid) services.push_back(*pid);
    return pid;
  }

  void clickPin(const std::string& name) {
    auto& view = dynamic_cast<QuickLaunchView&>(open(WidgetKind::quickLaunch, WidgetFamily::systemMedium).view());
    for (auto* cell : view.cells())
      if (findLabel(*cell, name)) return click(*cell);
    ADD_FAILURE() << "no cell for " << name;
  }

  PrivateBus bus;
  TempDir projects;
  std::vector<pid_t> services;
};

TEST_F(QuickLaunchRunTest, AClickStartsBranticAndRunsThePinnedProject) {
  const auto id = pinProject("Shop");
  publish(withPins({{id, "Shop"}}));
  clickPin("Shop");
  const auto service = startedService("Shop");
  ASSERT_TRUE(service) << "the project ran";
  const auto brantic = bus.ownerOf(branticName);
  ASSERT_TRUE(brantic) << "the click started Brantic";
  EXPECT_EQ(parentOf(*service), *brantic);
}

TEST_F(QuickLaunchRunTest, AClickRunsTheProjectInTheBranticAlreadyRunning) {
  // Every character a folder name may hold and a link must carry unchanged.
  const std::string name = "a+b&c=d #ü e%20";
  const auto id = pinProject(name);
  publish(withPins({{id, name}}));
  SpawnRequest request;
  request.arguments = {QUOR_BRANTIC_PATH};
  request.base = EnvironmentBase::application;
  request.standardError = STDERR_FILENO;
  const pid_t running = spawnChild(request);
  ASSERT_TRUE(waitUntil([&] { return bus.ownerOf(branticName) == running; }, 15000));

  clickPin(name);
  const auto service = startedService(name);
  ASSERT_TRUE(service) << "the project ran";
  EXPECT_EQ(parentOf(*service), running) << "in the Brantic that was running";
  EXPECT_EQ(bus.ownerOf(branticName), running);
}

}  // namespace
}  // namespace quor::test
