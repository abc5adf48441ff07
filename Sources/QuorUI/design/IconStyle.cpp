/*
 * Turns a text into a hue by hashing its bytes, and a hue into the two colours of a gradient, with
 * no state, so equal input gives equal colours.
 */
#include "QuorUI/design/IconStyle.hpp"

#include <cmath>
#include <cstdint>

namespace quor::IconStyle {

double hue(std::string_view text) {
  // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
  std::uint32_t value = 2166136261u;
  for (unsigned char byte : text) {
    value ^= byte;
    value *= 16777619u;
  }
  return static_cast<double>(value) / 4294967295.0;
}

RGB fromHSB(double hue, double saturation, double brightness) {
  // Keeps the fraction of the hue: 1.25 and -0.75 both become 0.25, so `h` is 1.5, sector 1.
  const double h = (hue - std::floor(hue)) * 6;
  // A tiny negative hue can round up to exactly 6 here; the remainder brings it back to sector 0.
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  const double p = brightness * (1 - saturation);
  const double q = brightness * (1 - saturation * f);
  const double t = brightness * (1 - saturation * (1 - f));
  switch (sector) {
    case 0: return {brightness, t, p};
    case 1: return {q, brightness, p};
    case 2: return {p, brightness, t};
    case 3: return {p, q, brightness};
    case 4: return {t, p, brightness};
    default: return {brightness, p, q};
  }
}

TileColours tileColours(double hue, bool dark) {
  // A hue of 0.95 gives a second one of 0.03, past the wrap.
  const double second = std::fmod(hue + 0.08, 1.0);
  return {fromHSB(hue, dark ? 0.55 : 0.6, dark ? 0.78 : 0.95), fromHSB(second, 0.75, dark ? 0.55 : 0.78)};
}

}  // namespace quor::IconStyle
