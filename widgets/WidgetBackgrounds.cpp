#include "widgets/WidgetBackgrounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "QuorCore/settings/HexColor.hpp"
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

HexColor opaque(const GdkRGBA& colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(colour.red * 255)),
                int(std::lround(colour.green * 255)), int(std::lround(colour.blue * 255)));
  return HexColor(text);
}

constexpr float shadeStep = 0.01f;
// How far along the gradient a shade fades out past the furthest text it lies under.
constexpr float shadeFade = 0.3f;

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

float progressAt(float width, float height, float x, float y) {
  const graphene_point_t end = gradientEnd(width, height);
  const float length = end.x * end.x + end.y * end.y;
  return length > 0 ? std::clamp((x * end.x + y * end.y) / length, 0.0f, 1.0f) : 0;
}

GdkRGBA colourAt(float progress) {
  const bool firstHalf = progress < 0.5f;
  const GdkRGBA& from = firstHalf ? stops[0] : stops[1];
  const GdkRGBA& to = firstHalf ? stops[1] : stops[2];
  const float share = firstHalf ? progress * 2 : progress * 2 - 1;
  const auto mix = [share](float a, float b) { return a + (b - a) * share; };
  return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue), 1.0f};
}

float shadeFor(const GdkRGBA& text, const GdkRGBA& under) {
  const HexColor ground = opaque(under), deep = opaque(stops[2]), ink = opaque(text);
  for (float shade = 0; shade < 1 + shadeStep / 2; shade += shadeStep) {
    const HexColor shaded = ThemeStyleSheet::blended(ground, deep, std::min(shade, 1.0f));
    const HexColor drawn = ThemeStyleSheet::blended(shaded, ink, text.alpha);
    if (HexColor::contrast(drawn, shaded) >= ThemeStyleSheet::smallTextContrast) return std::min(shade, 1.0f);
  }
  return 1;
}

std::vector<ShadeStop> shadeStops(float width, float height, const std::vector<TextOnGradient>& texts) {
  // Each text asks for its strength from where its box starts along the gradient to where it
  // ends; the gradient only deepens past its start, so that strength holds over the whole box.
  std::vector<ShadeStop> asked;
  for (const auto& [box, colour] : texts) {
    const float start = progressAt(width, height, box.origin.x, box.origin.y);
    const float end = progressAt(width, height, box.origin.x + box.size.width, box.origin.y + box.size.height);
    if (const float strength = shadeFor(colour, colourAt(start)); strength > 0) asked.push_back({end, strength});
  }
  if (asked.empty()) return {};
  std::ranges::sort(asked, {}, &ShadeStop::progress);
  // From the far end back, each stop takes the strongest strength asked at or past it: the shade
  // only lightens along the gradient, and between two stops it is never weaker than the later.
  for (std::size_t index = asked.size() - 1; index-- > 0;)
    asked[index].strength = std::max(asked[index].strength, asked[index + 1].strength);
  std::vector<ShadeStop> stops{{0, asked.front().strength}};
  stops.insert(stops.end(), asked.begin(), asked.end());
  stops.push_back({std::min(1.0f, asked.back().progress + shadeFade), 0});
  return stops;
}

void appendShades(GtkSnapshot* snapshot, float width, float height, const std::vector<TextOnGradient>& texts) {
  const auto stops = shadeStops(width, height, texts);
  if (stops.empty()) return;
  std::vector<GskColorStop> colourStops;
  for (const auto& [progress, strength] : stops) {
    GdkRGBA shade = Brand::stops[2];
    shade.alpha = strength;
    colourStops.push_back({progress, shade});
  }
  const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, width, height);
  const graphene_point_t start = GRAPHENE_POINT_INIT(0, 0);
  const graphene_point_t end = gradientEnd(width, height);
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
