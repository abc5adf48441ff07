// The global key on the test's X server: numbered registrations, one at a time, a refusal when
// another program holds the key, and a real key press that toggles the quick panel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "OtherProgramGrab.hpp"

#include "QuorProcess/ProcessManager.hpp"
#include "QuorUI/shell/HotKey.hpp"
#include "QuorUI/shell/StatusBarController.hpp"
#include "ShellTestSupport.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// Tests run in parallel on one X server, and a key has one owner there: one test at a time.
class DisplayKeyLock {
 public:
  DisplayKeyLock() {
    const char* display = std::getenv("DISPLAY");
    const std::string path = "/tmp/quor-hotkey-test" + std::string(display ? display : "") + ".lock";
    fd_ = open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~DisplayKeyLock() {
    if (fd_ >= 0) close(fd_);
  }

 private:
  int fd_ = -1;
};

class HotKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { test::initGtk(); }

  DisplayKeyLock lock;

  std::unique_ptr<StatusBarController> makeController(bool shortcut) {
    StatusBarController::Source source;
    source.runningCount = [this] { return processes.runningCount(); };
    source.makePanelContent = [] { return Gtk::make_managed<Gtk::Label>("Quick panel"); };
    return std::make_unique<StatusBarController>(source, shortcut);
  }

  ProcessManager processes{std::chrono::milliseconds(300)};
};

TEST_F(HotKeyTest, EachRegistrationTakesTheNextNumberAndAtMostOneExists) {
  auto controller = makeController(false);
  EXPECT_TRUE(controller->setShortcut(false));
  EXPECT_FALSE(controller->hotKey());

  ASSERT_TRUE(controller->setShortcut(true));
  const unsigned first = controller->hotKey()->id();
  ASSERT_TRUE(controller->setShortcut(true));
  const unsigned second = controller->hotKey()->id();
  EXPECT_EQ(second, first + 1);
  EXPECT_FALSE(HotKey::hasAction(first));
  EXPECT_TRUE(HotKey::hasAction(second));

  EXPECT_TRUE(controller->setShortcut(false));
  EXPECT_FALSE(controller->hotKey());
  EXPECT_FALSE(HotKey::hasAction(second));
}

TEST_F(HotKeyTest, AKeyHeldByAnotherProgramIsReportedAsFailure) {
  test::OtherProgramGrab other;
  ASSERT_TRUE(other.holds());

  auto controller = makeController(true);
  EXPECT_FALSE(controller->hotKey()) << "a refused key at launch is silent and leaves the shortcut off";
  EXPECT_FALSE(controller->setShortcut(true));
  EXPECT_FALSE(controller->hotKey());

  other.release();
  EXPECT_TRUE(controller->setShortcut(true)) << "free again once the other program let go";
}

TEST_F(HotKeyTest, PressingTheKeysTogglesTheQuickPanel) {
  auto controller = makeController(true);
  ASSERT_TRUE(controller->hotKey());
  int changes = 0;
  controller->panel().property_visible().signal_changed().connect([&] { ++changes; });
  // Ctrl+Alt+L without Super is not ours: had it toggled, the second press would close again.
  test::shellOutput("xdotool key ctrl+alt+l ctrl+alt+super+l");
  ASSERT_TRUE(test::within([&] { return controller->panel().get_visible(); }));
  // With Caps Lock on the combination still counts.
  test::shellOutput("xdotool key Caps_Lock ctrl+alt+super+l Caps_Lock");
  EXPECT_TRUE(test::within([&] { return !controller->panel().get_visible(); }));
  EXPECT_EQ(changes, 2);

  // Held past the display's repeat delay, the keys still toggle once; the next press closes.
  test::shellOutput("xdotool keydown ctrl+alt+super+l sleep 1.5 keyup ctrl+alt+super+l key ctrl+alt+super+l");
  EXPECT_TRUE(test::within([&] { return changes >= 4 && !controller->panel().get_visible(); }));
  EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace quor
