#pragma once
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/togglebutton.h>

#include <functional>

#include "QuorCore/settings/AppSettings.hpp"

namespace quor {

// The preview card of one theme, as the theme pickers show it: a strip of the theme's canvas
// with a surface tile, an accent capsule and a soft accent dot, in the light or dark variant
// the window shows now; under it the theme's name, and a check mark while it is the chosen
// one. The card's own frame and name follow the current theme, not the previewed one. It only
// draws and reports a click; what the click does and which card is chosen is the caller's.
class ThemeSwatchCard : public Gtk::ToggleButton {
 public:
  ThemeSwatchCard(ThemeID id, bool selected, std::function<void()> action);

  ThemeID id() const { return id_; }
  void setSelected(bool selected);
  bool selected() const { return get_active(); }
  // Whether the preview shows the dark variant.
  bool previewsDark() const;

 private:
  class Preview;

  ThemeID id_;
  std::function<void()> action_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 10};
  Preview* preview_;
  Gtk::Box nameRow_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Label name_;
  Gtk::Image check_;
  bool syncing_ = false;
};

}  // namespace quor
