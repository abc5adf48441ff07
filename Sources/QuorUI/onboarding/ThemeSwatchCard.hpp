#pragma once
#include <gtkmm/button.h>
#include <gtkmm/image.h>

#include <functional>

#include "QuorCore/settings/AppSettings.hpp"
#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// A theme's preview card: a small scene in the previewed theme's colours (in the light or dark
// variant now in effect) above its name, framed in the current theme; the chosen card wears an
// accent frame and a check mark. It only draws and reports clicks; the caller decides what a
// click does and which card is chosen.
class ThemeSwatchCard : public Gtk::Button {
 public:
  ThemeSwatchCard(ThemeID id, bool selected, std::function<void()> action);

  ThemeID id() const { return id_; }
  void setSelected(bool selected);
  bool selected() const { return selected_; }

 private:
  ThemeID id_;
  bool selected_ = false;
  Gtk::Image check_;
  std::function<void()> action_;
};

}  // namespace quor
