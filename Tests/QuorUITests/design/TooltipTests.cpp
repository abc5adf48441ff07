// Tooltips set while a widget is being made, before it is on screen.
#include <gtest/gtest.h>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/stack.h>

#include <functional>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/Tooltip.hpp"

// Xlib after gtkmm, whose headers its macros break.
#include <gdk/x11/gdkx.h>

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

// The requests a change sends the X server, replies awaited included.
unsigned long requestsSentBy(const std::function<void()>& change) {
  Display* display = gdk_x11_display_get_xdisplay(GDK_X11_DISPLAY(gdk_display_get_default()));
  const unsigned long before = XNextRequest(display);
  change();
  return XNextRequest(display) - before;
}

TEST_F(DesignTest, ATooltipSetOnAWidgetNotYetOnScreenAsksTheDisplayNothingAndReadsAsGTKsOwn) {
  Gtk::Box content;
  ThemedWindow shown(content);
  ASSERT_TRUE(test::waitFrames(shown.window()));

  // GTK's setter asks the display where the pointer is, even for a widget in no window.
  Gtk::Button plain("Run");
  ASSERT_GT(requestsSentBy([&] { plain.set_tooltip_text("Run the project"); }), 0u);

  Gtk::Button made("Run");
  EXPECT_EQ(requestsSentBy([&] { Tooltip::set(made, "Run the project"); }), 0u);
  EXPECT_EQ(made.get_tooltip_text(), "Run the project");
  EXPECT_TRUE(made.get_has_tooltip());
  EXPECT_TRUE(made.get_visible());

  // A hidden widget stays hidden.
  Gtk::Button hidden("Stop");
  hidden.set_visible(false);
  Tooltip::set(hidden, "Stop the project");
  EXPECT_FALSE(hidden.get_visible());
  EXPECT_EQ(hidden.get_tooltip_text(), "Stop the project");

  // A stack's page keeps its place as the page shown.
  Gtk::Stack pages;
  Gtk::Button first("First"), second("Second");
  pages.add(first);
  pages.add(second);
  pages.set_visible_child(first);
  Tooltip::set(first, "The first page");
  EXPECT_EQ(pages.get_visible_child(), &first);
  EXPECT_EQ(first.get_tooltip_text(), "The first page");

  // On screen, the new words reach a tooltip that may be showing: GTK's own way.
  content.append(made);
  ASSERT_TRUE(test::waitFrames(shown.window()));
  EXPECT_GT(requestsSentBy([&] { Tooltip::set(made, "Stop the project"); }), 0u);
  EXPECT_EQ(made.get_tooltip_text(), "Stop the project");
  Tooltip::set(made, "");
  EXPECT_FALSE(made.get_has_tooltip());
}

}  // namespace
}  // namespace quor
