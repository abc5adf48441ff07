#pragma once
#include <adwaita.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

namespace quor::bench {

// GTK, gtkmm and libadwaita, set up once per benchmark program (which needs a display).
inline void setUpGtk() {
  static const bool ready = [] {
    gtk_init();
    Gtk::init_gtkmm_internals();
    adw_init();
    return true;
  }();
  (void)ready;
}

}  // namespace quor::bench
