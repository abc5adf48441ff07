#pragma once
#include <string_view>

namespace quor {

// The colours of a project's tile, derived from its name alone, so a project keeps its colour
// across launches, machines and rescans without anything stored.
namespace IconStyle {

struct RGB {
  double red;
  double green;
  double blue;
};

// 32-bit FNV-1a over the UTF-8 bytes, divided by 2^32 - 1: 0...1.
double hue(std::string_view text);

// Hue, saturation and brightness (each 0...1; hue wraps) to RGB.
RGB fromHSB(double hue, double saturation, double brightness);

struct TileColours {
  RGB first;   // top-leading
  RGB second;  // bottom-trailing
};
TileColours tileColours(double hue, bool dark);

}  // namespace IconStyle
}  // namespace quor
