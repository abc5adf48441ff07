#pragma once
#include <gdkmm/rgba.h>

#include "QuorCore/settings/AppSettings.hpp"
#include "QuorCore/settings/Palette.hpp"

namespace quor {

// The user's theme resolved against the colour scheme in effect: the one value every view takes
// its colours from.
struct Theme {
  ThemeID id;
  bool dark;
  Palette palette;
  // The desktop asks for high contrast: the palette's quiet colours are drawn out until they
  // stand apart (`ThemeStyleSheet::highContrast`), and every card and control has an edge.
  bool highContrast = false;

  static Theme resolve(ThemeID id, bool dark, bool highContrast = false);
  // What a view sees outside any themed window: light ember.
  static Theme standard();

  Gdk::RGBA canvas() const { return rgba(palette.canvas); }
  Gdk::RGBA surface() const { return rgba(palette.surface); }
  Gdk::RGBA fg() const { return rgba(palette.fg); }
  Gdk::RGBA fg2() const { return rgba(palette.fg2); }
  Gdk::RGBA fg3() const { return rgba(palette.fg3); }
  Gdk::RGBA line() const { return rgba(palette.line); }
  Gdk::RGBA accent() const { return rgba(palette.accent); }
  Gdk::RGBA accentHover() const { return rgba(palette.accentHover); }
  Gdk::RGBA accentSoft() const { return rgba(palette.accentSoft); }
  Gdk::RGBA onAccent() const { return rgba(palette.onAccent()); }

  static Gdk::RGBA rgba(const HexColor& color, double alpha = 1.0);
};

}  // namespace quor
