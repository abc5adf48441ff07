/*
 * Checks the launch-at-login model against a fake login item first, then the XDG autostart entry
 * as a real file in a temporary config folder. The model takes ownership of the fake, while the
 * test keeps a reference to it and steers its state and failures from outside. The model answers
 * from the state it last read and signals only real differences, so the tests count signals as
 * well as compare values. The XDG tests set XDG_CONFIG_HOME before they ask for a path or make a
 * model, because the entry's place depends on it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "QuorKit/HomeFolder.hpp"
#include "QuorCore/settings/LaunchAtLogin.hpp"
#include "QuorCore/settings/XdgAutostartLoginItem.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// A login item whose state and next failure the test decides.
class FakeLoginItem final : public LoginItemControlling {
 public:
  // Tests also write this directly, to play a change made behind the model's back.
  bool enabled = false;
  std::function<void()> failNext;  // throws when set
  // Counts every request, failed and redundant ones included.
  int changes = 0;

  bool isEnabled() const override { return enabled; }
  void setEnabled(bool wanted) override {
    ++changes;
    // The exchange empties failNext before the function runs, so a failure happens once and the
    // next request goes through. The early return leaves enabled as it was.
    if (failNext) return std::exchange(failNext, nullptr)();
    enabled = wanted;
  }
};

// How often each of the model's two signals fired.
struct Counts {
  int enabled = 0;
  int error = 0;
};


// The failed set leaves the state off and sets the error, one error signal. The next set turns the
// state on and clears the error, which makes one state signal and two error signals in all.
TEST(LaunchAtLogin, AFailedChangeShowsTheErrorAndALaterSuccessClearsIt) {
  auto owned = std::make_unique<FakeLoginItem>();
  // Moving the unique_ptr hands over the pointer, not the object, so this reference holds as long
  // as the model lives.
  FakeLoginItem& fake = *owned;
  LaunchAtLogin model(std::move(owned));
  Counts counts;
  model.isEnabled().signalChanged().connect([&] { ++counts.enabled; });
  model.errorMessage().signalChanged().connect([&] { ++counts.error; });

  fake.failNext = [] { throw LoginItemError("Operation not permitted"); };
  model.set(true);
  EXPECT_FALSE(model.isEnabled().get());
  EXPECT_EQ(model.errorMessage().get(), std::optional<std::string>("Operation not permitted"));

  model.set(true);
  EXPECT_TRUE(model.isEnabled().get());
  EXPECT_EQ(model.errorMessage().get(), std::nullopt);
  EXPECT_EQ(counts.enabled, 1);
  EXPECT_EQ(counts.error, 2);  // once set, once cleared

  model.set(true);  // nothing changes, nobody hears of it
  model.refresh();
  EXPECT_EQ(counts.enabled, 1);
  EXPECT_EQ(counts.error, 2);
  // The failed, the successful and the repeated set each reached the item: the model passes a
  // request on even when the state already matches.
  EXPECT_EQ(fake.changes, 3);
}

// The model keeps its own copy of the state, so a change made elsewhere stays unseen until refresh
// reads the item again.
TEST(LaunchAtLogin, ReadsTheStateAtCreationAndOnRefreshOnly) {
  auto owned = std::make_unique<FakeLoginItem>();
  FakeLoginItem& fake = *owned;
  fake.enabled = true;
  LaunchAtLogin model(std::move(owned));
  EXPECT_TRUE(model.isEnabled().get());
  int notified = 0;
  model.isEnabled().signalChanged().connect([&] { ++notified; });

  model.refresh();
  EXPECT_EQ(notified, 0);
  fake.enabled = false;  // changed outside the application
  EXPECT_TRUE(model.isEnabled().get());
  model.refresh();
  EXPECT_FALSE(model.isEnabled().get());
  EXPECT_EQ(notified, 1);
}

// Opaque is no std::exception and so has no text to show; an empty what() is treated the same way.
TEST(LaunchAtLogin, AnErrorWithoutItsOwnTextShowsTheGeneralOne) {
  struct Opaque {};
  const std::vector<std::pair<std::function<void()>, std::string>> cases{
      {[] { throw Opaque{}; }, "The operation couldn’t be completed."},
      {[] { throw std::runtime_error(""); }, "The operation couldn’t be completed."},
      {[] { throw std::runtime_error("Disk full"); }, "Disk full"},
  };
  for (const auto& [failure, text] : cases) {
    auto owned = std::make_unique<FakeLoginItem>();
    owned->failNext = failure;
    LaunchAtLogin model(std::move(owned));
    model.set(true);
    EXPECT_EQ(model.errorMessage().get(), std::optional<std::string>(text));
    EXPECT_FALSE(model.isEnabled().get());
  }
}

// On Linux this link names the running binary, here the test program, which is what an entry has
// to start to count as ours.
std::filesystem::path runningProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

TEST(XdgAutostartLoginItem, EnablingWritesAnEntryForThisProgramAndDisablingRemovesIt) {
  test::TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  const auto entry = config / "autostart/brantic.desktop";
  ASSERT_EQ(XdgAutostartLoginItem::entryPath(), entry);

  LaunchAtLogin model;
  EXPECT_FALSE(model.isEnabled().get());
  model.set(true);
  EXPECT_TRUE(model.isEnabled().get());
  EXPECT_EQ(model.errorMessage().get(), std::nullopt);
  const std::string text = test::readFile(entry);
  EXPECT_NE(text.find("[Desktop Entry]"), std::string::npos);
  EXPECT_NE(text.find("Type=Application"), std::string::npos);
  // Matches only while the path is written without quotes around it.
  EXPECT_NE(text.find("Exec=" + runningProgram().string()), std::string::npos) << text;

  model.set(false);
  EXPECT_FALSE(model.isEnabled().get());
  EXPECT_FALSE(std::filesystem::exists(entry));
  model.set(false);  // already gone is no failure
  EXPECT_EQ(model.errorMessage().get(), std::nullopt);
}

// The program is compared as a whole path, so a longer name with the same beginning does not
// match, while quotes and further arguments do no harm. Either Hidden=true or a false GNOME key
// switches the entry off.
TEST(XdgAutostartLoginItem, OnlyAnActiveEntryNamingThisProgramCountsAsEnabled) {
  test::TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  const std::string program = runningProgram().string();
  const std::vector<std::pair<std::string, bool>> cases{
      {"Exec=" + program + "\n", true},
      {"Exec=\"" + program + "\" --hidden %u\n", true},
      {"Exec=" + program + "\nHidden=true\n", false},
      {"Exec=" + program + "\nHidden=false\nX-GNOME-Autostart-enabled=true\n", true},
      {"Exec=" + program + "\nX-GNOME-Autostart-enabled=false\n", false},
      {"Exec=/usr/bin/someone-else\n", false},
      {"Exec=" + program + "-other\n", false},
      {"Name=Brantic\n", false},
      {"Exec=\"unterminated\n", false},
  };
  for (const auto& [body, enabled] : cases) {
    // Each case overwrites the same entry, and a new item reads it.
    config.write("autostart/brantic.desktop", "[Desktop Entry]\nType=Application\n" + body);
    EXPECT_EQ(XdgAutostartLoginItem().isEnabled(), enabled) << body;
  }
  config.write("autostart/brantic.desktop", "not a key file");
  EXPECT_FALSE(XdgAutostartLoginItem().isEnabled());
}

TEST(XdgAutostartLoginItem, EnablingAHiddenEntryReplacesIt) {
  test::TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  config.write("autostart/brantic.desktop", "[Desktop Entry]\nExec=" + runningProgram().string() + "\nHidden=true\n");
  XdgAutostartLoginItem item;
  EXPECT_FALSE(item.isEnabled());
  item.setEnabled(true);
  EXPECT_TRUE(item.isEnabled());
}

// A plain file takes the place of the autostart folder, so the write fails with the system's text
// for a path that runs through a non-folder.
TEST(XdgAutostartLoginItem, AFolderThatCannotBeMadeShowsTheSystemText) {
  test::TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  config.write("autostart", "a file where the folder belongs");
  LaunchAtLogin model;
  model.set(true);
  EXPECT_FALSE(model.isEnabled().get());
  // The entry the user asked for is named, not the temporary file the write went through.
  EXPECT_EQ(model.errorMessage().get(),
            "Could not write “" + (config / "autostart/brantic.desktop").string() + "”: Not a directory");
  EXPECT_EQ(test::readFile(config / "autostart"), "a file where the folder belongs");
}

TEST(XdgAutostartLoginItem, WithoutXdgConfigHomeTheEntryLivesInTheRealHome) {
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(XdgAutostartLoginItem::entryPath(), realHomeFolder() / ".config/autostart/brantic.desktop");
}

}  // namespace
}  // namespace quor
