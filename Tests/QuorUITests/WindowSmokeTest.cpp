// The GUI test harness itself: a real GTK window is realised and shown on the private display.
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include "QuorKit/MainThread.hpp"

namespace {

TEST(GuiHarness, AWindowIsRealisedAndMappedOnTheTestDisplay) {
  ASSERT_TRUE(gtk_init_check()) << "no display: run GUI tests under xvfb-run";
  Gtk::init_gtkmm_internals();
  Gtk::Window window;
  window.set_default_size(320, 200);
  Gtk::Label label("Brantic");
  window.set_child(label);
  window.present();
  EXPECT_TRUE(quor::MainThread::iterateUntil([&] { return window.get_mapped(); }, 5000));
  EXPECT_TRUE(window.get_realized());
  window.unset_child();
  window.hide();
}

}  // namespace
