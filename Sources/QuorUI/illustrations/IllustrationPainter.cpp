/*
 * Paints the drawings with cairo, all of them laid out on a canvas of 100 by 100 units with y
 * growing downwards. Rendering makes a surface and paints on it; painting fits the canvas into the
 * given size, then lays the background disc and calls the function chosen for the kind. Those
 * functions share one signature and hold no state. Later shapes cover earlier ones, so the order
 * of the calls within a drawing is part of the picture.
 */
#include "QuorUI/illustrations/IllustrationPainter.hpp"

#include <algorithm>
#include <cmath>

#include "QuorUI/illustrations/IllustrationPen.hpp"

namespace quor {
namespace {

using Colors = IllustrationColors;

void rocket(IllustrationPen& pen, const Colors& c) {
  // Inside the turned block coordinates count from the pivot (50, 52), so the rocket is drawn
  // upright about x = 0, with its nose at y = -34 and its flame ending at y = 46.
  pen.turned(50, 52, degrees(40), [&] {
    pen.moveTo(-7, 24).quadTo(0, 46, -9, 38).quadTo(7, 24, 9, 38).close().fill(c.accentHover);
    pen.moveTo(-3.5, 24).quadTo(0, 37, -4, 32).quadTo(3.5, 24, 4, 32).close().fill(c.yellow.at(0.9));
    // This fin is closed but not filled; it waits in the path for the fill that ends the next line
    // and paints both fins.
    pen.moveTo(-11, 8).lineTo(-22, 28).lineTo(-8, 24).close();
    pen.moveTo(11, 8).lineTo(22, 28).lineTo(8, 24).close().fill(c.accent);
    pen.moveTo(0, -34).quadTo(12, -4, 13, -22).lineTo(11, 26).lineTo(-11, 26).lineTo(-12, -4);
    pen.quadTo(0, -34, -13, -22).close().fillAndStroke(c.surface, c.line, 1);
    pen.moveTo(0, -34).quadTo(10, -14, 9, -26).lineTo(-10, -14).quadTo(0, -34, -9, -26).close().fill(c.accent);
    pen.dot(0, -2, 7, c.fg);
    pen.dot(0, -2, 4.6, c.accent.at(0.55));
    pen.rect(-11, 16, 22, 4, 2).fill(c.accent);
  });
  pen.sparkle(20, 24, 5, c.accent);
  pen.sparkle(80, 34, 4, c.fg3);
  pen.dot(26, 74, 2, c.fg3);
  pen.dot(78, 76, 2.5, c.accent.at(0.6));
}

void branchNode(IllustrationPen& pen, const Colors& c, double x, double y, const Tint& inner) {
  // The wider disc leaves a ring 3 units wide around the inner one, which parts the node from the
  // lines. Nodes therefore have to be drawn after the lines.
  pen.dot(x, y, 9, c.surface);
  pen.dot(x, y, 6, inner);
}

void branchGraph(IllustrationPen& pen, const Colors& c) {
  pen.moveTo(38, 20).lineTo(38, 82).stroke(c.fg3, 4);
  pen.moveTo(38, 62).curveTo(66, 44, 38, 50, 66, 58).lineTo(66, 32).curveTo(38, 24, 66, 22, 38, 34);
  pen.stroke(c.accent, 4);
  branchNode(pen, c, 38, 20, c.fg);
  branchNode(pen, c, 38, 82, c.fg);
  branchNode(pen, c, 66, 44, c.accent);
  branchNode(pen, c, 66, 32, c.accent);
  branchNode(pen, c, 38, 52, c.fg);
  pen.sparkle(80, 76, 5, c.accent);
  pen.dot(20, 36, 2.5, c.fg3);
}

// A device drawn as a dark body with a soft shadow 3 units below it.
void darkBody(IllustrationPen& pen, const Colors& c, double x, double y, double width, double height) {
  // The body covers the shadow except for a strip at the bottom: the terminal's body ends at y =
  // 78, its shadow at 81.
  pen.rect(x, y + 3, width, height, 9).fill(c.black.at(0.12));
  pen.rect(x, y, width, height, 9).fill(c.screenDark);
}

void terminal(IllustrationPen& pen, const Colors& c) {
  darkBody(pen, c, 14, 24, 72, 54);
  pen.rect(14, 24, 72, 12, 9).fill(c.white.at(0.08));
  pen.dot(23, 30, 2.2, c.red.at(0.85));
  pen.dot(30, 30, 2.2, c.yellow.at(0.85));
  pen.dot(37, 30, 2.2, c.green.at(0.85));
  pen.moveTo(22, 45).lineTo(29, 50).lineTo(22, 55).stroke(c.accent, 3);
  pen.rect(34, 48, 26, 4, 2).fill(c.white.at(0.55));
  pen.rect(22, 60, 38, 4, 2).fill(c.white.at(0.25));
  pen.rect(22, 68, 22, 4, 2).fill(c.white.at(0.25));
  pen.rect(48, 66, 6, 8, 1.5).fill(c.accent);
  pen.sparkle(82, 20, 5, c.accent);
  pen.dot(16, 84, 2.5, c.fg3);
}

void swatches(IllustrationPen& pen, const Colors& c) {
  // The centres are 24 units apart across and 22 down with a radius of 20, so neighbours overlap;
  // the outlined circle comes last and lies on top.
  pen.dot(38, 40, 20, c.accent);
  pen.dot(62, 40, 20, c.accentHover.at(0.9));
  pen.dot(38, 62, 20, c.fg3.at(0.85));
  pen.circle(62, 62, 20).fillAndStroke(c.surface, c.line, 1.5);
  pen.moveTo(70, 22).lineTo(84, 8).stroke(c.fg, 4);
  pen.dot(69, 23, 4, c.accent);
  pen.sparkle(18, 20, 5, c.accent);
  pen.sparkle(82, 82, 4, c.fg3);
}

void folder(IllustrationPen& pen, double x, double y, const Tint& tint) {
  pen.rect(x, y, 26, 12, 5).fill(tint);
  // The body starts 6 units down, over the lower half of the tab, so the two read as one shape 42
  // units high.
  pen.rect(x, y + 6, 56, 36, 7).fill(tint);
}

void folders(IllustrationPen& pen, const Colors& c) {
  folder(pen, 16, 22, c.accent.at(0.55));
  folder(pen, 24, 34, c.accentHover.at(0.75));
  folder(pen, 30, 46, c.surface);
  // Outlines only the body of the front folder: that folder stands at (30, 46), so its body starts
  // at y = 52. Move the two together.
  pen.rect(30, 52, 56, 36, 7).stroke(c.line, 1.2);
  pen.rect(38, 66, 26, 4, 2).fill(c.fg3.at(0.6));
  pen.rect(38, 74, 16, 4, 2).fill(c.fg3.at(0.4));
  pen.sparkle(80, 24, 5, c.accent);
}

void telescope(IllustrationPen& pen, const Colors& c) {
  // The three legs gather in one path, and the stroke at the end of the third draws them all.
  pen.moveTo(50, 54).lineTo(34, 88);
  pen.moveTo(50, 54).lineTo(66, 88);
  pen.moveTo(50, 54).lineTo(50, 88).stroke(c.fg3, 3.5);
  pen.turned(50, 48, degrees(-28), [&] {
    // The tube lies along the local x axis. The first three parts overlap by 2 units (the first
    // ends at -8, the second starts at -10) so that no gap shows; the end piece starts at 34,
    // where the third ends.
    pen.rect(-30, -7, 22, 14, 4).fill(c.accent);
    pen.rect(-10, -9, 24, 18, 4).fillAndStroke(c.surface, c.line, 1);
    pen.rect(12, -12, 22, 24, 5).fill(c.accentHover);
    pen.rect(34, -9, 4, 18, 2).fill(c.fg);
  });
  pen.sparkle(22, 22, 6, c.accent);
  pen.sparkle(80, 70, 4, c.fg3);
  pen.dot(18, 60, 2, c.fg3);
  pen.dot(76, 20, 2.5, c.accent.at(0.6));
}

// A widget tile or board: a white card with a hairline edge.
void card(IllustrationPen& pen, const Colors& c, double x, double y, double width, double height) {
  pen.rect(x, y, width, height, 10).fillAndStroke(c.surface, c.line, 1.2);
}

void widgets(IllustrationPen& pen, const Colors& c) {
  card(pen, c, 16, 20, 36, 36);
  pen.circle(34, 38, 10).stroke(c.accentSoft, 5);
  // Angle 0 points right, so -90 is the top of the ring. The arc covers 220 of 360 degrees, about
  // 61 percent.
  pen.arc(34, 38, 10, degrees(-90), degrees(130)).stroke(c.accent, 5);
  card(pen, c, 56, 20, 28, 70);
  // Each bar's y and height add up to 80, the baseline the three share: 50 + 30, 62 + 18 and 40 +
  // 40.
  pen.rect(61, 50, 5, 30, 2.5).fill(c.accentHover.at(0.6));
  pen.rect(68.5, 62, 5, 18, 2.5).fill(c.accentHover.at(0.6));
  pen.rect(76, 40, 5, 40, 2.5).fill(c.accent);
  pen.rect(16, 62, 36, 28, 10).fill(c.accent);
  pen.rect(22, 70, 18, 4, 2).fill(c.onAccent.at(0.9));
  pen.rect(22, 78, 24, 4, 2).fill(c.onAccent.at(0.55));
  pen.sparkle(84, 16, 4, c.accent);
}

void power(IllustrationPen& pen, const Colors& c) {
  for (int i = 0; i < 7; ++i) {
    // Seven rays spread from 200 to 339.8 degrees, nearly even about 270, which is straight up.
    // Each runs from radius 30 to 38 around the centre of the half disc below, clear of its radius
    // of 24.
    const double angle = degrees(200 + 23.3 * i);
    pen.moveTo(50 + 30 * std::cos(angle), 74 + 30 * std::sin(angle));
    pen.lineTo(50 + 38 * std::cos(angle), 74 + 38 * std::sin(angle)).stroke(c.accent.at(0.6), 2.5);
  }
  pen.arc(50, 74, 24, degrees(180), degrees(0)).close().fill(c.accent);
  pen.rect(12, 74, 76, 5, 2.5).fill(c.fg3.at(0.6));
  pen.circle(50, 38, 20).fillAndStroke(c.surface, c.line, 1.2);
  // The arc covers 300 degrees and leaves a gap of 60 around the top, where the upright line of
  // the power sign goes.
  pen.arc(50, 38, 9, degrees(-60), degrees(240)).stroke(c.accent, 4);
  pen.moveTo(50, 25).lineTo(50, 37).stroke(c.accent, 4);
  pen.sparkle(18, 28, 4, c.accent);
  pen.sparkle(84, 44, 3.5, c.fg3);
}

void pin(IllustrationPen& pen, const Colors& c) {
  pen.turned(50, 48, degrees(28), [&] {
    // The parts join along the local y axis: the cap ends at -20 where the body starts, the collar
    // covers the body's last 2 units, and the needle starts at the collar's lower edge, 10.
    pen.rect(-14, -30, 28, 10, 4).fill(c.accentHover);
    pen.moveTo(-10, -20).lineTo(10, -20).lineTo(14, 4).lineTo(-14, 4).close().fill(c.accent);
    pen.rect(-20, 2, 40, 8, 4).fill(c.accentHover);
    pen.moveTo(0, 10).lineTo(0, 34).stroke(c.fg3, 3);
  });
  pen.sparkle(22, 24, 5, c.accent);
  pen.sparkle(80, 72, 4, c.fg3);
  pen.dot(76, 26, 2.5, c.accent.at(0.6));
}

void play(IllustrationPen& pen, const Colors& c) {
  pen.dot(50, 52, 30, c.accent);
  pen.dot(50, 52, 24, c.accentHover);
  // The corners average x = 49.3, close to the disc's centre at 50, so the triangle looks centred
  // although its box reaches further right.
  pen.moveTo(42, 38).lineTo(64, 52).lineTo(42, 66).close().fill(c.white);
  struct Wave {
    double radius, middle, opacity;
  };
  // The outer wave stays inside the 100-unit canvas, its stroke included.
  for (const Wave& wave : {Wave{38, -0.6, 0.5}, Wave{42.5, -0.2, 0.38}, Wave{47, 0.2, 0.26}}) {
    // These angles are plain radians, each arc half a radian long. The outermost reaches 50 + 47 +
    // 1.5 = 98.5 with half its stroke.
    pen.arc(50, 52, wave.radius, wave.middle - 0.25, wave.middle + 0.25).stroke(c.accent.at(wave.opacity), 3);
  }
  pen.sparkle(20, 22, 5, c.accent);
  pen.dot(82, 80, 2.5, c.fg3);
}

// A flat diamond whose top corner is at (50, top).
IllustrationPen& diamond(IllustrationPen& pen, double top) {
  // The path is left unpainted, so the caller chooses between a fill and a fill with an edge.
  return pen.moveTo(50, top).lineTo(80, top + 14).lineTo(50, top + 28).lineTo(20, top + 14).close();
}

void layers(IllustrationPen& pen, const Colors& c) {
  // Painted from the bottom up. Each layer lies 14 units higher, half a diamond's height, so the
  // lower half of the one beneath stays uncovered.
  diamond(pen, 52).fill(c.accent.at(0.45));
  diamond(pen, 38).fill(c.accentHover.at(0.8));
  diamond(pen, 24).fillAndStroke(c.accent, c.white.at(0.6), 1.2);
  pen.sparkle(84, 18, 5, c.accent);
  pen.dot(16, 76, 2.5, c.fg3);
}

void phone(IllustrationPen& pen, const Colors& c) {
  darkBody(pen, c, 32, 14, 36, 70);
  // The screen leaves a rim of 3 units at the sides and 6 above and below; the small bar sits in
  // the upper rim.
  pen.rect(35, 20, 30, 58, 6).fill(c.accentSoft);
  pen.rect(44, 16, 12, 3, 1.5).fill(c.white.at(0.4));
  pen.rect(39, 26, 22, 14, 4).fill(c.accent);
  pen.rect(39, 44, 22, 4, 2).fill(c.fg3.at(0.6));
  pen.rect(39, 52, 14, 4, 2).fill(c.fg3.at(0.4));
  pen.dot(44, 68, 4, c.accent);
  pen.dot(56, 68, 4, c.accentHover);
  pen.sparkle(20, 26, 5, c.accent);
  pen.sparkle(82, 70, 4, c.fg3);
}

void checklistRow(IllustrationPen& pen, const Colors& c, double y, double labelLength, bool done) {
  pen.rect(31, y, 10, 10, 3).fill(done ? c.accent : c.accentSoft);
  // The tick is placed relative to the row's top and stays within the 10-unit box. A done row also
  // gets a fainter label.
  if (done) pen.moveTo(33.5, y + 5).lineTo(35.5, y + 7.5).lineTo(39, y + 2.5).stroke(c.white, 1.8);
  pen.rect(45, y + 3, labelLength, 4, 2).fill(c.fg3.at(done ? 0.35 : 0.7));
}

void checklist(IllustrationPen& pen, const Colors& c) {
  card(pen, c, 24, 18, 52, 66);
  pen.rect(40, 13, 20, 9, 4).fill(c.accentHover);
  constexpr double labelLengths[] = {22, 22, 18};
  // The rows start at y = 29, 45 and 61; the first two are done, the last is open.
  for (int row = 0; row < 3; ++row) checklistRow(pen, c, 29 + 16 * row, labelLengths[row], row < 2);
  pen.sparkle(82, 22, 5, c.accent);
  pen.dot(18, 74, 2.5, c.fg3);
}

void robot(IllustrationPen& pen, const Colors& c) {
  pen.moveTo(50, 22).lineTo(50, 30).stroke(c.fg3, 3);
  pen.dot(50, 20, 4, c.accent);
  pen.rect(26, 30, 48, 38, 12).fillAndStroke(c.surface, c.line, 1.2);
  pen.rect(32, 38, 36, 18, 8).fill(c.screenDark);
  // The eyes lie 8 units either side of x = 50, and the side pieces further down touch the head's
  // edges at 26 and 74.
  pen.dot(42, 47, 4, c.accent);
  pen.dot(58, 47, 4, c.accent);
  pen.rect(43, 60, 14, 3, 1.5).fill(c.fg3.at(0.6));
  pen.rect(20, 42, 6, 14, 3).fill(c.accentHover);
  pen.rect(74, 42, 6, 14, 3).fill(c.accentHover);
  pen.rect(34, 70, 32, 12, 6).fill(c.accent);
  pen.sparkle(18, 22, 5, c.accent);
  pen.sparkle(84, 26, 4, c.fg3);
  pen.sparkle(82, 78, 3.5, c.accent);
}

using Drawing = void (*)(IllustrationPen&, const Colors&);

// A new kind needs a case here too, or it is drawn as a rocket.
Drawing drawingOf(IllustrationKind kind) {
  switch (kind) {
    case IllustrationKind::rocket: return rocket;
    case IllustrationKind::branchGraph: return branchGraph;
    case IllustrationKind::terminal: return terminal;
    case IllustrationKind::swatches: return swatches;
    case IllustrationKind::folders: return folders;
    case IllustrationKind::telescope: return telescope;
    case IllustrationKind::widgets: return widgets;
    case IllustrationKind::power: return power;
    case IllustrationKind::pin: return pin;
    case IllustrationKind::play: return play;
    case IllustrationKind::layers: return layers;
    case IllustrationKind::phone: return phone;
    case IllustrationKind::checklist: return checklist;
    case IllustrationKind::robot: return robot;
  }
  return rocket;
}

}  // namespace

void IllustrationPainter::paint(const Cairo::RefPtr<Cairo::Context>& context, IllustrationKind kind,
                                const Palette& palette, double width, double height) {
  // The smaller side decides the scale and the rest is shared out evenly: 300 by 200 gives scale 2
  // and a shift of 50 across, 0 down.
  const double scale = std::min(width, height) / 100;
  // A zero scale would put the caller's context into cairo's invalid-matrix error for good.
  if (!(scale > 0)) return;
  context->save();
  // The shift is in the caller's units, so it has to come before the scaling, which would
  // otherwise multiply it.
  context->translate((width - 100 * scale) * 0.5, (height - 100 * scale) * 0.5);
  context->scale(scale, scale);
  draw(context, kind, palette);
  context->restore();
}

void IllustrationPainter::draw(const Cairo::RefPtr<Cairo::Context>& context, IllustrationKind kind,
                               const Palette& palette) {
  const Colors colors = IllustrationColors::from(palette);
  IllustrationPen pen(context);
  // Drops any path the caller left, which the first fill would paint as well. Cairo's save and
  // restore do not cover the path, so the caller does not get it back.
  context->begin_new_path();
  // The backdrop comes first so that the drawing lies over it; it spans 6 to 94 across and 8 to 96
  // down.
  pen.dot(50, 52, 44, colors.accentSoft);
  drawingOf(kind)(pen, colors);
}

Cairo::RefPtr<Cairo::ImageSurface> IllustrationPainter::render(IllustrationKind kind, const Palette& palette,
                                                               int pixelWidth, int pixelHeight) {
  // A new ARGB32 surface is fully transparent, and what the drawing leaves bare stays so.
  auto surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, pixelWidth, pixelHeight);
  paint(Cairo::Context::create(surface), kind, palette, pixelWidth, pixelHeight);
  // Finishes pending drawing before anyone reads the pixels directly, as the texture copy does.
  surface->flush();
  return surface;
}

}  // namespace quor
