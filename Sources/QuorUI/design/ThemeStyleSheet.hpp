#pragma once
#include <string>

#include "QuorUI/design/Theme.hpp"

namespace quor {

// The style sheet of one theme in one colour scheme: the theme's named colours (and
// libadwaita's, so standard controls take the accent as their tint) followed by the rules of
// the design system's controls, which name colours only through those definitions.
namespace ThemeStyleSheet {

std::string css(const Theme& theme);
std::string colourDefinitions(const Theme& theme);
// "rgba(r,g,b,a)" with channels 0...255.
std::string cssColour(const HexColor& color, double alpha = 1.0);

}  // namespace ThemeStyleSheet
}  // namespace quor
