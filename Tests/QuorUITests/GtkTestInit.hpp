#pragma once
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

namespace quor::test {

// GTK and gtkmm, set up once per test process.
inline void initGtk() {
  static bool ready = false;
  if (ready) return;
  ASSERT_TRUE(gtk_init_check()) << "no display: run GUI tests under xvfb-run";
  Gtk::init_gtkmm_internals();
  ready = true;
}

}  // namespace quor::test
