#pragma once
// The real main window over a real application model, for the sheets and the walkthrough.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/window/MainWindowFixture.hpp"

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

class OnboardingWindowTest : public MainWindowFixture {
 protected:
  // The window over a scanned model; the walkthrough covers it unless `completed`.
  MainWindow& open(bool completed = true) { return showWindow(completed); }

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

};

}  // namespace quor::test
