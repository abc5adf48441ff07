#include "widgets/WidgetBackgrounds.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "QuorUI/design/ThemeStyleSheet.hpp"

namespace quor {
namespace {

GdkRGBA withAlpha(Gdk::RGBA colour, float alpha) {
  GdkRGBA result = *colour.gobj();
  result.alpha = alpha;
  return result;
}

// A blurred disc seen from its centre: full inside, half at its edge, gone three blur widths
// beyond. The blur radius is taken as two standard deviations, as CSS blurs are.
std::vector<GskColorStop> glowStops(GdkRGBA colour, float radius, float blur) {
  const float deviation = blur / 2;
  const float outer = radius + 3 * deviation;
  std::vector<GskColorStop> stops;
  for (int step = -3; step <= 3; ++step) {
    const float distance = std::max(0.0f, radius + step * deviation);
    const float coverage = 0.5f * std::erfc((distance - radius) / (deviation * std::sqrt(2.0f)));
    GdkRGBA stop = colour;
    stop.alpha *= coverage;
    stops.push_back({distance / outer, stop});
  }
  stops.front().offset = 0;
  return stops;
}

}  // namespace

namespace Brand {

graphene_point_t gradientEnd(float width, float height) {
  const float reach = 2 / (1 / (width * width) + 1 / (height * height));
  return GRAPHENE_POINT_INIT(reach / width, reach / height);
}

void append(GtkSnapshot* snapshot, float width, float height) {
  const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, width, height);
  const graphene_point_t start = GRAPHENE_POINT_INIT(0, 0);
  const graphene_point_t end = gradientEnd(width, height);
  const std::array<GskColorStop, 3> colourStops{{{0.0f, stops[0]}, {0.5f, stops[1]}, {1.0f, stops[2]}}};
  gtk_snapshot_append_linear_gradient(snapshot, &bounds, &start, &end, colourStops.data(), colourStops.size());
}

}  // namespace Brand

namespace SoftBackground {

Glow glow(float width, float height, bool dark) {
  return {width / 2 + glowOffsetX, height / 2 + glowOffsetY, std::min(glowSize, height), static_cast<float>(dark ? ThemeStyleSheet::accentGlowDark : ThemeStyleSheet::accentGlowLight)};
}

void append(GtkSnapshot* snapshot, const Theme& theme, float width, float height) {
  const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, width, height);
  const GdkRGBA surface = *theme.surface().gobj();
  gtk_snapshot_append_color(snapshot, &surface, &bounds);

  // From the top trailing to the bottom leading corner: the brand gradient's run, mirrored.
  const graphene_point_t topTrailing = GRAPHENE_POINT_INIT(width, 0);
  const graphene_point_t reach = Brand::gradientEnd(width, height);
  const graphene_point_t washEnd = GRAPHENE_POINT_INIT(width - reach.x, reach.y);
  const std::array<GskColorStop, 2> wash{{{0.0f, *theme.accentSoft().gobj()}, {1.0f, surface}}};
  gtk_snapshot_append_linear_gradient(snapshot, &bounds, &topTrailing, &washEnd, wash.data(), wash.size());

  const Glow light = glow(width, height, theme.dark);
  const auto stops = glowStops(withAlpha(theme.accent(), light.opacity), light.diameter / 2, glowBlur);
  const float outer = light.diameter / 2 + 1.5f * glowBlur;
  const graphene_point_t centre = GRAPHENE_POINT_INIT(light.centreX, light.centreY);
  gtk_snapshot_append_radial_gradient(snapshot, &bounds, &centre, outer, outer, 0, 1, stops.data(), stops.size());
}

}  // namespace SoftBackground
}  // namespace quor
