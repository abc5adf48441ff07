#pragma once
#include <gtkmm/button.h>

#include <functional>
#include <string>

namespace quor {

// A small round icon-only button on the canvas colour with a hairline; `help` is its tooltip.
class IconButton : public Gtk::Button {
 public:
  IconButton(const std::string& systemImage, const std::string& help, std::function<void()> action = {});

 private:
  std::function<void()> action_;
};

}  // namespace quor
