// The GUI test harness itself: a real GTK window is realised and shown on the private display.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include "QuorCore/MainThread.hpp"

namespace {

TEST(GuiHarness, AWindowIsRealisedAndMappedOnTheTestDisplay) {
  ASSERT_TRUE(gtk_init_check()) << "no display: run GUI tests under xvfb-run";
  auto* window = new Gtk::Window();
  window->set_default_size(320, 200);
  window->set_child(*Gtk::make_managed<Gtk::Label>("Brantic"));
  window->present();
  EXPECT_TRUE(quor::MainThread::iterateUntil([&] { return window->get_mapped(); }, 5000));
  EXPECT_TRUE(window->get_realized());
  window->destroy();
}

}  // namespace
