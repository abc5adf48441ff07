// A view's deferred sync on a machine that draws slower than the frame rate.
#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/window.h>

#include <chrono>
#include <thread>

#include "QuorUI/window/DeferredSync.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

class DeferredSyncTest : public ViewTest {};

// Something animates for ever and every frame takes longer to draw than a frame lasts, so a
// frame is always due: the sync still runs, and the page follows its model.
TEST_F(DeferredSyncTest, RunsWhileSlowFramesKeepComing) {
  Gtk::Window window;
  Gtk::DrawingArea slowDrawing;
  slowDrawing.set_content_width(200);
  slowDrawing.set_content_height(200);
  int frames = 0;
  slowDrawing.set_draw_func([&](const Cairo::RefPtr<Cairo::Context>&, int, int) {
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  });
  slowDrawing.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
    slowDrawing.queue_draw();
    return true;
  });
  window.set_child(slowDrawing);
  window.present();
  ASSERT_TRUE(waitUntil([&] { return frames >= 3; }));

  int syncs = 0;
  DeferredSync sync([&] { ++syncs; });
  sync.request();
  EXPECT_TRUE(waitUntil([&] { return syncs == 1; }, 3000));
  window.hide();
}

}  // namespace
}  // namespace quor::test
