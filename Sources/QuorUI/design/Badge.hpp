#pragma once
#include <gdkmm/rgba.h>
#include <gtkmm/label.h>

#include <optional>
#include <string_view>

namespace quor {

// A short tinted text on a capsule of the same tint, faint. Without a tint it takes the
// secondary text colour of the theme.
class Badge : public Gtk::Label {
 public:
  explicit Badge(std::string_view text, std::optional<Gdk::RGBA> tint = std::nullopt);
  void setTint(std::optional<Gdk::RGBA> tint);

 protected:
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  Gdk::RGBA effectiveTint();
  void applyTextColour();

  std::optional<Gdk::RGBA> tint_;
};

}  // namespace quor
