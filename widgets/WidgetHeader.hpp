#pragma once
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string>

namespace quor {

// The title row at the top of every widget: a symbol and the title in upper case, in the warm
// orange (drawn just as far toward the text colour as it reads on the tinted background), or in
// white over the warm gradient (`light`), with the gradient's shade under it. Never the theme's
// accent.
class WidgetHeader : public Gtk::Box {
 public:
  WidgetHeader(const std::string& title, const std::string& symbol, bool light);

  static std::string shownTitle(const std::string& title);

 private:
  Gtk::Image symbol_;
  Gtk::Label title_;
};

}  // namespace quor
