#pragma once
#include <gdkmm/rgba.h>
#include <gtkmm/label.h>

#include <optional>
#include <string_view>

#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// A short tinted text on a capsule of the same tint, faint. Without a tint it takes the
// secondary text colour of the theme.
class Badge : public Gtk::Label {
 public:
  explicit Badge(std::string_view text, std::optional<Gdk::RGBA> tint = std::nullopt);
  void setTint(std::optional<Gdk::RGBA> tint);

  // How strong the capsule's tint is over the surface below it.
  static constexpr double fillOpacity = 0.16;
  // The text's colour: the tint itself where it reads at 4.5:1 on its capsule over `surface`
  // (WCAG AA for small text), else the tint shaded towards black (or white on a dark surface)
  // just until it does, keeping its hue.
  static Gdk::RGBA readableText(const Gdk::RGBA& tint, const Gdk::RGBA& surface);
  static double contrast(const Gdk::RGBA& first, const Gdk::RGBA& second);

 protected:
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  Gdk::RGBA effectiveTint();
  void applyTextColour();

  std::optional<Gdk::RGBA> tint_;
  ThemeFollower theme_;
};

}  // namespace quor
