#pragma once
#include <cairomm/surface.h>

#include <cmath>
#include <ostream>

#include "QuorUI/illustrations/IllustrationColors.hpp"

namespace quor::test {

// One pixel of an ARGB32 image, straight (not premultiplied), components 0...1.
struct Pixel {
  double red, green, blue, alpha;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
  return out << "rgba(" << pixel.red * 255 << ", " << pixel.green * 255 << ", " << pixel.blue * 255 << ", "
             << pixel.alpha * 255 << ")";
}

inline Pixel pixelAt(const Cairo::RefPtr<Cairo::ImageSurface>& image, double x, double y) {
  image->flush();
  const auto* row = image->get_data() + static_cast<long>(y) * image->get_stride();
  const auto word = reinterpret_cast<const uint32_t*>(row)[static_cast<long>(x)];
  const double alpha = (word >> 24 & 0xff) / 255.0;
  const auto channel = [&](int shift) { return alpha == 0 ? 0 : (word >> shift & 0xff) / 255.0 / alpha; };
  return {channel(16), channel(8), channel(0), alpha};
}

// An opaque pixel of the tint's colour, give or take rounding to 255ths.
inline bool isOpaque(const Pixel& pixel, const Tint& tint) {
  constexpr double tolerance = 1.5 / 255;
  return pixel.alpha == 1 && std::abs(pixel.red - tint.red) < tolerance &&
         std::abs(pixel.green - tint.green) < tolerance && std::abs(pixel.blue - tint.blue) < tolerance;
}

}  // namespace quor::test
