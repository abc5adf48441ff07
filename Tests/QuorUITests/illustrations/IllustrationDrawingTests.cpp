// The drawings land where their coordinates say: turned groups about their own point, arcs
// swept clockwise on screen, quadratic curves kept exact, the backdrop centred at (50, 52).
#include <gtest/gtest.h>

#include "IllustrationPixels.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/illustrations/IllustrationPainter.hpp"

namespace quor {
namespace {

using test::isOpaque;
using test::pixelAt;

// Renders the 100-unit design at 800 by 800 pixels, fine enough to tell close spots apart: the two
// sparkle samples differ by 1.2 units, or 9.6 pixels, on each axis.
constexpr int pixelsPerUnit = 8;
const Palette emberLight = ThemeCatalog::palette(ThemeID::ember, false);
// Built from emberLight, so it must stay below it: globals in one file are initialized in the
// order they are declared.
const IllustrationColors colors = IllustrationColors::from(emberLight);

// Takes design units and scales them to pixels, so x 65.4 becomes 523.2. Each call renders the
// whole drawing anew.
test::Pixel designPixel(IllustrationKind kind, double x, double y) {
  auto image = IllustrationPainter::render(kind, emberLight, 100 * pixelsPerUnit, 100 * pixelsPerUnit);
  return pixelAt(image, x * pixelsPerUnit, y * pixelsPerUnit);
}

struct Spot {
  IllustrationKind kind;
  double x, y;
  // A pointer to member names a colour role rather than a value; the test looks it up in colors,
  // so rows need no change when the theme's colours do.
  Tint IllustrationColors::*color;
  const char* what;
};

// Turned spots are worked out from the upright drawing. The rocket's nose starts at (50, 28), 24
// units above its pivot; turning 40 degrees clockwise gives x = 50 + 24 sin 40 = 65.4 and y = 52 -
// 24 cos 40 = 33.6. A turn the wrong way would land at x 34.6, which the next row rules out. Where
// nothing is drawn the expected colour is accentSoft, since the backdrop shows through. Angles
// grow clockwise from the right because y points down, so 270 degrees is the top.
const Spot spots[] = {
    {IllustrationKind::rocket, 65.4, 33.6, &IllustrationColors::accent, "nose cone, turned +40 deg about (50, 52)"},
    {IllustrationKind::rocket, 34.6, 33.6, &IllustrationColors::accentSoft, "nothing on the mirrored side"},
    {IllustrationKind::rocket, 21, 23, &IllustrationColors::accent, "sparkle between its points (exact quads)"},
    {IllustrationKind::rocket, 22.2, 21.8, &IllustrationColors::accentSoft, "sparkle sides bow inward"},
    {IllustrationKind::branchGraph, 66, 44, &IllustrationColors::accent, "branch node"},
    {IllustrationKind::terminal, 51, 70, &IllustrationColors::accent, "cursor"},
    {IllustrationKind::terminal, 80, 60, &IllustrationColors::screenDark, "window"},
    {IllustrationKind::swatches, 30, 32, &IllustrationColors::accent, "first disc"},
    {IllustrationKind::swatches, 62, 62, &IllustrationColors::surface, "last disc on top"},
    {IllustrationKind::folders, 75, 80, &IllustrationColors::surface, "front folder"},
    {IllustrationKind::telescope, 70.3, 37.2, &IllustrationColors::accentHover, "objective, turned -28 deg about (50, 48)"},
    {IllustrationKind::widgets, 44, 38, &IllustrationColors::accent, "progress passes 0 deg (clockwise from the top)"},
    {IllustrationKind::widgets, 24, 38, &IllustrationColors::accentSoft, "progress stops before 180 deg"},
    {IllustrationKind::widgets, 30, 86, &IllustrationColors::accent, "note tile"},
    {IllustrationKind::power, 50, 66, &IllustrationColors::accent, "sun above the horizon (arc through 270 deg)"},
    {IllustrationKind::power, 50, 90, &IllustrationColors::accentSoft, "nothing below the horizon"},
    {IllustrationKind::power, 41, 38, &IllustrationColors::accent, "power ring's left side"},
    {IllustrationKind::pin, 61.7, 25.9, &IllustrationColors::accentHover, "head, turned +28 deg about (50, 48)"},
    {IllustrationKind::play, 48, 52, &IllustrationColors::white, "triangle"},
    {IllustrationKind::layers, 50, 38, &IllustrationColors::accent, "top layer"},
    {IllustrationKind::phone, 50, 33, &IllustrationColors::accent, "card on the screen"},
    {IllustrationKind::phone, 33.5, 50, &IllustrationColors::screenDark, "body edge"},
    {IllustrationKind::checklist, 36, 66, &IllustrationColors::accentSoft, "open box"},
    {IllustrationKind::robot, 42, 47, &IllustrationColors::accent, "eye"},
    {IllustrationKind::robot, 50, 52, &IllustrationColors::screenDark, "face plate"},
};

TEST(Illustrations, EachDrawingPutsItsItemsWhereItsCoordinatesSay) {
  for (const Spot& spot : spots) {
    const auto pixel = designPixel(spot.kind, spot.x, spot.y);
    EXPECT_TRUE(isOpaque(pixel, colors.*spot.color))
        << illustrationName(spot.kind) << " at (" << spot.x << ", " << spot.y << "), " << spot.what << ": " << pixel;
  }
}

TEST(Illustrations, EveryDrawingStandsOnTheBackdropCentredAt50And52) {
  for (IllustrationKind kind : allIllustrationKinds) {
    // This point is 43 units below the centre at y 52, while (50, 5) is 47 above it. A shape
    // symmetric about y 50 would have both at distance 45 and could not cover one yet miss the
    // other.
    EXPECT_TRUE(isOpaque(designPixel(kind, 50, 95), colors.accentSoft)) << illustrationName(kind);
    EXPECT_EQ(designPixel(kind, 50, 5).alpha, 0) << illustrationName(kind);
  }
}

TEST(Illustrations, AWideCanvasCentresTheLargestSquare) {
  // The largest square is 200 pixels wide, giving 2 pixels per unit and a left margin of (400 -
  // 200) / 2 = 100. The backdrop's bottom (50, 95) therefore lands at (200, 190).
  auto image = IllustrationPainter::render(IllustrationKind::rocket, emberLight, 400, 200);
  EXPECT_TRUE(isOpaque(pixelAt(image, 100 + 50 * 2, 95 * 2), colors.accentSoft));
  // x 105 and 295 lie just inside the square's sides, at 2.5 and 97.5 units, beyond the backdrop.
  // A drawing stretched to the full width would put them at about 26 and 74 units instead.
  EXPECT_EQ(pixelAt(image, 105, 100).alpha, 0);
  EXPECT_EQ(pixelAt(image, 295, 100).alpha, 0);
}

TEST(Illustrations, AnEmptyCanvasDrawsNothingAndLeavesTheContextUsable) {
  auto image = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 100, 100);
  auto context = Cairo::Context::create(image);
  // Only the width passed in is zero; the surface itself is 100 by 100, so stray drawing would
  // have somewhere to show.
  IllustrationPainter::paint(context, IllustrationKind::rocket, emberLight, 0, 100);
  // Cairo errors are sticky: scaling by zero makes the matrix singular, and the context would then
  // ignore all later drawing. The status check catches that even though the pixels would look
  // untouched.
  EXPECT_EQ(cairo_status(context->cobj()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(pixelAt(image, 50, 95).alpha, 0);
}

}  // namespace
}  // namespace quor
