#pragma once
#include <string>

#include "QuorUI/design/Theme.hpp"

namespace quor {

// The style sheet of one theme in one colour scheme: the theme's named colours (and
// libadwaita's, so standard controls take the accent as their tint) followed by the rules of
// the design system's controls, which name colours only through those definitions.
namespace ThemeStyleSheet {

// The fixed red of destructive pills, the same in every theme.
inline const HexColor destructiveRed{"#c7332e"};

// A filled control that is off for now (disabled, or waiting for its input): its fill faded
// to 0.4 over the canvas, its text the secondary colour, or the main one where that would
// read under 3:1, so it looks off and still reads.
struct Dimmed {
  HexColor fill;
  HexColor text;
};
Dimmed dimmed(const Palette& palette, const HexColor& fill);

std::string css(const Theme& theme);
std::string colourDefinitions(const Theme& theme);
// "rgba(r,g,b,a)" with channels 0...255.
std::string cssColour(const HexColor& color, double alpha = 1.0);

}  // namespace ThemeStyleSheet
}  // namespace quor
