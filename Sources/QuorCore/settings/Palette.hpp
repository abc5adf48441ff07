#pragma once
#include "QuorCore/settings/HexColor.hpp"

namespace quor {

// The nine colours of one theme in one colour scheme; ThemeCatalog makes them.
struct Palette {
  HexColor canvas;
  HexColor surface;
  HexColor fg;
  HexColor fg2;
  HexColor fg3;
  HexColor line;
  HexColor accent;
  HexColor accentHover;
  HexColor accentSoft;

  bool operator==(const Palette&) const = default;

  // The text colour on the accent.
  HexColor onAccent() const { return HexColor::bestText(accent); }
};

}  // namespace quor
