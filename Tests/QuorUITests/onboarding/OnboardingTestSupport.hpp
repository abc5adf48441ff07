#pragma once
// The real main window over a real application model, for the sheets and the walkthrough.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {

inline constexpr const char* testIdentity = "[user]\n\tname = Test User\n\temail = test@example.com\n";

// Points git's global configuration at a file of the test's own with `content`.
inline void useOwnGitConfig(const TempDir& folder, const std::string& content) {
  setenv("GIT_CONFIG_GLOBAL", (folder / "gitconfig").c_str(), 1);
  folder.write("gitconfig", content);
}

// A value of git's global configuration as git prints it, "" when unset.
inline std::string globalGit(const std::string& key) {
  return shellOutput("git config --global --get " + key + " 2>/dev/null");
}

class OnboardingWindowTest : public AppModelFixture {
 public:
  static void SetUpTestSuite() { ViewTest::SetUpTestSuite(); }

 protected:
  // The window over a scanned model; the walkthrough covers it unless `completed`.
  MainWindow& open(bool completed = true) {
    if (!model) makeModel();
    model->settings().settings().modify([&](AppSettings& settings) { settings.onboardingCompleted = completed; });
    blockOn(model->refresh());
    themeRoot = std::make_unique<ThemeRoot>();
    window = std::make_unique<MainWindow>(*model, *themeRoot);
    window->present();
    EXPECT_TRUE(waitUntil([&] { return window->get_mapped(); }));
    return *window;
  }

  // Lets the window follow the model, as the main loop does.
  void settle() {
    waitUntil([&] { return false; }, 50);
    window->syncNow();
  }

  template <class Sheet>
  Sheet* shownSheet() {
    settle();
    auto* layer = window->modals().layer();
    return layer ? findFirst<Sheet>(layer->panel()) : nullptr;
  }

  // A real key press on the window.
  void press(const std::string& key) {
    waitForFrames(*window);
    ASSERT_TRUE(pressKey(*window, key));
  }

  // Saves a PNG of the window when screenshots are asked for ($QUOR_SHOTS_DIR).
  void shoot(const std::string& name) {
    if (shotsFolder().empty()) return;
    waitForFrames(*window, 30);
    screenshot(*window, shotsFolder() / (name + ".png"));
  }

  void TearDown() override {
    if (window) window->hide();
    window.reset();
  }

  std::unique_ptr<ThemeRoot> themeRoot;
  std::unique_ptr<MainWindow> window;
};

}  // namespace quor::test
