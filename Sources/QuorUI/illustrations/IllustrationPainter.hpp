#pragma once
#include <cairomm/context.h>
#include <cairomm/surface.h>

#include "QuorCore/settings/Palette.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"

namespace quor {

// Draws one illustration in a theme's colours. Drawings are composed in a 100 x 100 design
// space; `paint` scales it to the largest centred square of the given size.
class IllustrationPainter {
 public:
  static void paint(const Cairo::RefPtr<Cairo::Context>& context, IllustrationKind kind,
                    const Palette& palette, double width, double height);

  // In design units: the backdrop disc, then the drawing of `kind`.
  static void draw(const Cairo::RefPtr<Cairo::Context>& context, IllustrationKind kind, const Palette& palette);

  // A new transparent ARGB32 image of the given pixel size with the drawing painted in it.
  static Cairo::RefPtr<Cairo::ImageSurface> render(IllustrationKind kind, const Palette& palette, int pixelWidth,
                                                   int pixelHeight);
};

}  // namespace quor
