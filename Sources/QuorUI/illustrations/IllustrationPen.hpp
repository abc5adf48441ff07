#pragma once
#include <cairomm/context.h>

#include <functional>
#include <numbers>

#include "QuorUI/illustrations/IllustrationColors.hpp"

namespace quor {

constexpr double degrees(double angle) { return angle * std::numbers::pi / 180; }

// Draws the drawings' items in design units: build one path, then fill or stroke it (which
// uses it up). Angles are radians from +x toward +y, clockwise on screen, and arcs sweep
// toward increasing angles.
class IllustrationPen {
 public:
  explicit IllustrationPen(Cairo::RefPtr<Cairo::Context> context);

  IllustrationPen& moveTo(double x, double y);
  IllustrationPen& lineTo(double x, double y);
  // A quadratic curve to (x, y) through the control point (cx, cy), as its exact cubic.
  IllustrationPen& quadTo(double x, double y, double cx, double cy);
  IllustrationPen& curveTo(double x, double y, double c1x, double c1y, double c2x, double c2y);
  IllustrationPen& arc(double cx, double cy, double radius, double from, double to);
  IllustrationPen& close();
  IllustrationPen& circle(double x, double y, double radius);
  // Continuous corners; a radius over half the shorter side is cut to half of it.
  IllustrationPen& rect(double x, double y, double width, double height, double radius);

  // Non-zero winding; an open path is filled as if closed.
  void fill(const Tint& tint);
  // Round caps and joins, miter limit 10, no dash.
  void stroke(const Tint& tint, double width);
  void fillAndStroke(const Tint& fillTint, const Tint& strokeTint, double width);

  // The four-pointed star that sits beside most drawings.
  void sparkle(double x, double y, double radius, const Tint& tint);
  void dot(double x, double y, double radius, const Tint& tint);

  // Items drawn with the origin moved to (x, y) and turned by `angle`.
  void turned(double x, double y, double angle, const std::function<void()>& items);

 private:
  void setSource(const Tint& tint);
  void setFill(const Tint& tint);

  Cairo::RefPtr<Cairo::Context> context_;
};

}  // namespace quor
