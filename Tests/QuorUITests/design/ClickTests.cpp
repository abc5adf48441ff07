// A click as the pointer makes it: real button presses from the X server.
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/eventcontrollerlegacy.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <gtkmm/native.h>

#include <cstdlib>
#include <string>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/Click.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

// Where a point of `widget` is on its window's X window, as xdotool's `--window` takes it.
std::string onWindow(Gtk::Widget& widget, double x, double y) {
  double nativeX = 0, nativeY = 0, surfaceX = 0, surfaceY = 0;
  auto* native = dynamic_cast<Gtk::Widget*>(widget.get_native());
  widget.translate_coordinates(*native, x, y, nativeX, nativeY);
  widget.get_native()->get_surface_transform(surfaceX, surfaceY);
  return std::to_string(static_cast<int>(nativeX + surfaceX)) + " " + std::to_string(static_cast<int>(nativeY + surfaceY));
}

TEST_F(DesignTest, AClickCountsOnlyWhenTheButtonIsLetGoOverTheWidget) {
  Gtk::Box area;
  Gtk::Label target("Open");
  target.set_size_request(120, 80);
  target.set_halign(Gtk::Align::START);
  target.set_valign(Gtk::Align::START);
  area.append(target);
  int clicks = 0;
  auto gesture = Gtk::GestureClick::create();
  Click::onRelease(target, *gesture, [&clicks](double, double) { ++clicks; });
  target.add_controller(gesture);
  ThemedWindow window(area, 400, 300);
  // Every release the window is sent, wherever it lands: the test's way to know its input came.
  int releases = 0;
  auto seen = Gtk::EventControllerLegacy::create();
  seen->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  seen->signal_event().connect(
      [&releases](const Glib::RefPtr<const Gdk::Event>& event) {
        if (event->get_event_type() == Gdk::Event::Type::BUTTON_RELEASE) ++releases;
        return false;
      },
      false);
  window.window().add_controller(seen);
  const std::string xWindow = test::xWindowOf(window.window());

  const struct {
    const char* path;
    double letGoX, letGoY;
    int clicks;
  } cases[] = {
      {"let go where it was pressed", 60, 40, 1},
      {"let go beside it", 300, 200, 0},
  };
  for (const auto& path : cases) {
    SCOPED_TRACE(path.path);
    clicks = 0;
    const int releasesBefore = releases;
    // Other tests share the display: the window comes to the top before the pointer goes down.
    const std::string input = "xdotool windowraise " + xWindow + " mousemove --window " + xWindow + " " +
                              onWindow(target, 60, 40) + " mousedown 1 mousemove --window " + xWindow + " " +
                              onWindow(target, path.letGoX, path.letGoY) + " mouseup 1";
    ASSERT_EQ(std::system(input.c_str()), 0);
    ASSERT_TRUE(test::waitFor([&] { return releases > releasesBefore; }));
    EXPECT_EQ(clicks, path.clicks);
  }
}

}  // namespace
}  // namespace quor
