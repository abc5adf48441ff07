#pragma once
#include <gtk/gtk.h>

#include <array>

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
