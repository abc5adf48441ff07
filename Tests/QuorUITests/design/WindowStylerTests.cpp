// The chrome-less main window, its full-screen flag and the QuorFullScreen key.
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/switch.h>

#include <cstdlib>
#include <utility>
#include <vector>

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
  explicit StyledWindow(Gtk::Widget& child) { window.set_child(child); }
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

// Only a press where nothing but the window's own layout lies moves the window: a drag that
// starts on text, a control (a disabled one too), a scrollable area, a card or anything that
// takes presses of its own is that content's.
TEST_F(DesignTest, OnlyTheBareBackgroundMovesTheWindow) {
  Gtk::Box column(Gtk::Orientation::VERTICAL);
  Gtk::Box bare, card, pressable, disabledRow;
  Gtk::Label text("Some text");
  Gtk::Button button("Button");
  Gtk::Switch disabledSwitch;
  Gtk::ScrolledWindow scroller;
  card.add_css_class("quor-card");
  pressable.add_controller(Gtk::GestureClick::create());
  disabledRow.append(disabledSwitch);
  disabledRow.set_sensitive(false);
  const std::vector<std::pair<Gtk::Widget*, bool>> places{
      {&bare, true},       {&text, false},     {&button, false},      {&disabledSwitch, false},
      {&scroller, false},  {&card, false},     {&pressable, false},
  };
  for (Gtk::Widget* each : std::vector<Gtk::Widget*>{&bare, &card, &pressable, &disabledRow, &scroller})
    each->set_size_request(200, 40);
  for (Gtk::Widget* each : std::vector<Gtk::Widget*>{&bare, &text, &button, &disabledRow, &scroller, &card, &pressable})
    column.append(*each);
  StyledWindow shown(column);
  shown.show();
  for (const auto& [widget, background] : places) {
    double x = 0, y = 0;
    ASSERT_TRUE(widget->translate_coordinates(shown.window, widget->get_width() / 2.0, widget->get_height() / 2.0, x, y));
    EXPECT_EQ(WindowStyler::isBackgroundAt(shown.window, x, y), background) << G_OBJECT_TYPE_NAME(widget->gobj());
  }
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
