#pragma once
#include "QuorCore/settings/Palette.hpp"

namespace quor {

// A colour as the drawings use it: sRGB components and an opacity.
struct Tint {
  double red = 0;
  double green = 0;
  double blue = 0;
  double opacity = 1;

  static Tint of(const HexColor& color) { return {color.red(), color.green(), color.blue(), 1}; }
  Tint at(double newOpacity) const { return {red, green, blue, newOpacity}; }
  bool operator==(const Tint&) const = default;
};

// Every colour a drawing may use: eight of the theme, the desktop's named colours and the
// fixed screen colour of the terminal, phone and robot.
struct IllustrationColors {
  Tint surface;
  Tint fg;
  Tint fg3;
  Tint line;
  Tint accent;
  Tint accentHover;
  Tint accentSoft;
  Tint onAccent;

  // GNOME's palette (white, black, Red 2, Yellow 3, Green 3): the same in light and dark.
  Tint white{1, 1, 1};
  Tint black{0, 0, 0};
  Tint red{0xed / 255.0, 0x33 / 255.0, 0x3b / 255.0};
  Tint yellow{0xf6 / 255.0, 0xd3 / 255.0, 0x2d / 255.0};
  Tint green{0x33 / 255.0, 0xd1 / 255.0, 0x7a / 255.0};
  Tint screenDark{0.07, 0.08, 0.11};

  static IllustrationColors from(const Palette& palette);
};

}  // namespace quor
