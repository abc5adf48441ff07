// The chrome-less main window, its full-screen flag and the QuorFullScreen key.
#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <cstdlib>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/WindowStyler.hpp"

namespace quor {
namespace {

using test::DesignTest;

// A main window styled before it is first shown, as the application does it.
struct StyledWindow {
  ThemeRoot themeRoot;
  Gtk::Window window;
  WindowContext& context = WindowContext::attach(window, themeRoot);
  WindowStyler& styler = WindowStyler::style(window, context);
  Gtk::Label content{"page"};

  StyledWindow() { window.set_child(content); }
  ~StyledWindow() { window.hide(); }
  void show() {
    window.present();
    test::waitFrames(window);
  }
};

TEST(WindowStyler, TheDelayedStepAsksForFullScreenOnlyWhenAskedAndNotThereYet) {
  EXPECT_TRUE(WindowStyler::shouldEnterFullScreen(true, false));
  EXPECT_FALSE(WindowStyler::shouldEnterFullScreen(true, true));
  EXPECT_FALSE(WindowStyler::shouldEnterFullScreen(false, false));
}

TEST_F(DesignTest, AWindowIsStyledOnceWithoutATitleBar) {
  unsetenv("QuorFullScreen");
  StyledWindow shown;
  shown.show();
  EXPECT_EQ(&WindowStyler::style(shown.window, shown.context), &shown.styler);
  ASSERT_NE(shown.window.get_titlebar(), nullptr);
  EXPECT_FALSE(shown.window.get_titlebar()->get_visible());
  EXPECT_FALSE(shown.styler.fullScreenScheduled());
  EXPECT_FALSE(shown.context.windowIsFullScreen);
}

TEST_F(DesignTest, WithQuorFullScreenTheWindowAsksForFullScreenAfterASecond) {
  setenv("QuorFullScreen", "YES", 1);
  StyledWindow shown;
  auto& styler = shown.styler;
  unsetenv("QuorFullScreen");
  // Asked for, not done: nothing has run since the window was styled, however long showing it
  // takes on a busy machine.
  EXPECT_TRUE(styler.fullScreenScheduled());
  EXPECT_EQ(styler.fullScreenRequests(), 0);
  shown.show();
  EXPECT_TRUE(test::waitFor([&] { return styler.fullScreenRequests() == 1; }, 15000));
  EXPECT_FALSE(styler.fullScreenScheduled());
}

}  // namespace
}  // namespace quor
