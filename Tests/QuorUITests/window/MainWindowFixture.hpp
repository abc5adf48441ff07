#pragma once
// The real main window over the fixture's application model.
#include <gtest/gtest.h>

#include <memory>

#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {

class MainWindowFixture : public AppModelFixture {
 public:
  static void SetUpTestSuite() { ViewTest::SetUpTestSuite(); }

 protected:
  // Scans the model (made now if the test has none yet) and opens the window on it; the
  // first-run walkthrough covers the window unless `onboardingCompleted`.
  MainWindow& showWindow(bool onboardingCompleted) {
    if (!model) makeModel();
    model->settings().settings().modify(
        [&](AppSettings& settings) { settings.onboardingCompleted = onboardingCompleted; });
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

  void TearDown() override {
    if (window) window->hide();
    window.reset();
  }

  std::unique_ptr<ThemeRoot> themeRoot;
  std::unique_ptr<MainWindow> window;
};

}  // namespace quor::test
