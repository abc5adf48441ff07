#pragma once
#include <gtk/gtk.h>

#include <array>
#include <vector>

#include "QuorUI/design/Theme.hpp"

namespace quor {

// The warm gradient behind Running Services and inside each Quick Launch play badge: warm
// light, warm mid, warm deep from the top leading to the bottom trailing corner, the same in
// light and dark.
namespace Brand {

inline constexpr std::array<GdkRGBA, 3> stops{{
    {1.0f, 0.455f, 0.251f, 1.0f},
    {0.812f, 0.247f, 0.055f, 1.0f},
    {0.51f, 0.157f, 0.063f, 1.0f},
}};

// Where the gradient ends when it starts at the top leading corner of a width x height box:
// the colour lines run parallel to the other diagonal, so each corner takes its end colour.
graphene_point_t gradientEnd(float width, float height);

void append(GtkSnapshot* snapshot, float width, float height);

// How far along the gradient of a width x height box the point (x, y) lies: 0 at the top
// leading corner, 1 at the bottom trailing one.
float progressAt(float width, float height, float x, float y);
// The gradient's colour at `progress`.
GdkRGBA colourAt(float progress);

// A text laid on the gradient: its box in the widget and its colour (which may be translucent).
struct TextOnGradient {
  graphene_rect_t box;
  GdkRGBA colour;
};

// How strongly the gradient's deep end is laid over `under` so that `text` reads on it at 4.5:1:
// 0 where it reads already, no more than it needs.
float shadeFor(const GdkRGBA& text, const GdkRGBA& under);

// The gradient's light end reads under no small white text: its deep end is laid over it, along
// the gradient's own colour lines, as strongly as the texts on the lightest parts of their boxes
// need, fading out past the furthest of them. A shade that runs with the gradient has no edge of
// its own: it deepens where the gradient is light, as a patch under each text would not.
struct ShadeStop {
  float progress;  // along the gradient, 0 to 1
  float strength;  // how strongly the deep end lies there, 0 to 1
};
std::vector<ShadeStop> shadeStops(float width, float height, const std::vector<TextOnGradient>& texts);
void appendShades(GtkSnapshot* snapshot, float width, float height, const std::vector<TextOnGradient>& texts);

}  // namespace Brand

// The background of Quick Launch and Tasks: the theme's surface, a wash of its soft accent from
// the top trailing corner, and a blurred accent glow that bleeds off that corner.
namespace SoftBackground {

inline constexpr float glowSize = 160;
inline constexpr float glowBlur = 40;
inline constexpr float glowOffsetX = 90;
inline constexpr float glowOffsetY = -60;

struct Glow {
  float centreX;
  float centreY;
  float diameter;
  float opacity;
};

// The glow of a width x height background: 160 across (less when the widget is lower),
// offset from the centre, stronger in dark mode.
Glow glow(float width, float height, bool dark);

void append(GtkSnapshot* snapshot, const Theme& theme, float width, float height);

}  // namespace SoftBackground
}  // namespace quor
