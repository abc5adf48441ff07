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

// A filled control that is off for now (disabled, or waiting for its input) reads weaker than
// any enabled one and still reads: its fill faded to 0.4 over the canvas, and further where it
// would stand out from the canvas more than the quiet fill does; its text a little over 3:1
// against that fill, drawn from the secondary text colour (the main one where needed).
struct Dimmed {
  HexColor fill;
  HexColor text;
};
Dimmed dimmed(const Palette& palette, const HexColor& fill);

// The selected row of a list (the sidebar, the settings' sections): the accent on its soft
// fill, or, where the accent is a grey that would read weaker than the rows around it, the main
// text colour on a fill drawn toward that grey, which stands out more than the soft one.
struct Selection {
  HexColor text;
  HexColor fill;
};
Selection selection(const Palette& palette);

std::string css(const Theme& theme);
std::string colourDefinitions(const Theme& theme);
// "rgba(r,g,b,a)" with channels 0...255.
std::string cssColour(const HexColor& color, double alpha = 1.0);

}  // namespace ThemeStyleSheet
}  // namespace quor
