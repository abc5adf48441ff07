#pragma once
#include <gtkmm/widget.h>

#include <functional>

#include "QuorUI/design/Theme.hpp"

namespace quor {

// For views that draw theme colours in code: hands the widget's theme to `apply` whenever the
// widget is mapped and whenever the theme changes while it is; connected to nothing while it
// is unmapped. A member of the widget it serves.
class ThemeFollower : public sigc::trackable {
 public:
  ThemeFollower(Gtk::Widget& widget, std::function<void(const Theme&)> apply);

 private:
  void onMap();
  void onUnmap();
  void deliver();

  Gtk::Widget& widget_;
  std::function<void(const Theme&)> apply_;
  sigc::connection themeChanged_;
};

}  // namespace quor
