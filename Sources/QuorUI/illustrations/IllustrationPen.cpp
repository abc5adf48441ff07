#include "QuorUI/illustrations/IllustrationPen.hpp"

#include <algorithm>
#include <cmath>

namespace quor {
namespace {

// How far a continuous corner reaches along each side, in radii, when the sides are long
// enough; shorter sides blend toward a circular corner (a capsule stays a true capsule).
constexpr double smoothReach = 1.528;
// Where a circular corner crosses its diagonal, in radii from the corner point.
const double diagonalDepth = 1 - 1 / std::numbers::sqrt2;

struct Corner {
  double reach;   // from the corner point to where the side ends
  double handle;  // from the corner point to both control points
};

// One cubic per corner, crossing the diagonal where a circle of the same radius would, so the
// shape keeps the weight of a circular corner with a gentler entry.
Corner continuousCorner(double radius, double halfSide) {
  const double reach = std::min(radius * smoothReach, halfSide);
  return {reach, (8 * diagonalDepth * radius - reach) / 3};
}

}  // namespace

IllustrationPen::IllustrationPen(Cairo::RefPtr<Cairo::Context> context) : context_(std::move(context)) {}

IllustrationPen& IllustrationPen::moveTo(double x, double y) {
  context_->move_to(x, y);
  return *this;
}

IllustrationPen& IllustrationPen::lineTo(double x, double y) {
  context_->line_to(x, y);
  return *this;
}

IllustrationPen& IllustrationPen::quadTo(double x, double y, double cx, double cy) {
  double startX = 0;
  double startY = 0;
  context_->get_current_point(startX, startY);
  constexpr double pull = 2.0 / 3.0;
  context_->curve_to(startX + pull * (cx - startX), startY + pull * (cy - startY), x + pull * (cx - x),
                     y + pull * (cy - y), x, y);
  return *this;
}

IllustrationPen& IllustrationPen::curveTo(double x, double y, double c1x, double c1y, double c2x, double c2y) {
  context_->curve_to(c1x, c1y, c2x, c2y, x, y);
  return *this;
}

IllustrationPen& IllustrationPen::arc(double cx, double cy, double radius, double from, double to) {
  context_->arc(cx, cy, radius, from, to);
  return *this;
}

IllustrationPen& IllustrationPen::close() {
  context_->close_path();
  return *this;
}

IllustrationPen& IllustrationPen::circle(double x, double y, double radius) {
  context_->begin_new_sub_path();
  context_->arc(x, y, radius, 0, 2 * std::numbers::pi);
  context_->close_path();
  return *this;
}

IllustrationPen& IllustrationPen::rect(double x, double y, double width, double height, double radius) {
  const double halfSide = std::min(width, height) / 2;
  const Corner corner = continuousCorner(std::clamp(radius, 0.0, halfSide), halfSide);
  const double right = x + width;
  const double bottom = y + height;
  const double r = corner.reach;
  const double h = corner.handle;
  context_->begin_new_sub_path();
  context_->move_to(x + r, y);
  context_->line_to(right - r, y);
  context_->curve_to(right - h, y, right, y + h, right, y + r);
  context_->line_to(right, bottom - r);
  context_->curve_to(right, bottom - h, right - h, bottom, right - r, bottom);
  context_->line_to(x + r, bottom);
  context_->curve_to(x + h, bottom, x, bottom - h, x, bottom - r);
  context_->line_to(x, y + r);
  context_->curve_to(x, y + h, x + h, y, x + r, y);
  context_->close_path();
  return *this;
}

void IllustrationPen::fill(const Tint& tint) {
  setFill(tint);
  context_->fill();
}

void IllustrationPen::stroke(const Tint& tint, double width) {
  setSource(tint);
  context_->set_line_width(width);
  context_->set_line_cap(Cairo::Context::LineCap::ROUND);
  context_->set_line_join(Cairo::Context::LineJoin::ROUND);
  context_->set_miter_limit(10);
  context_->unset_dash();
  context_->stroke();
}

void IllustrationPen::fillAndStroke(const Tint& fillTint, const Tint& strokeTint, double width) {
  setFill(fillTint);
  context_->fill_preserve();
  stroke(strokeTint, width);
}

void IllustrationPen::sparkle(double x, double y, double radius, const Tint& tint) {
  moveTo(x, y - radius);
  quadTo(x + radius, y, x, y);
  quadTo(x, y + radius, x, y);
  quadTo(x - radius, y, x, y);
  quadTo(x, y - radius, x, y);
  fill(tint);
}

void IllustrationPen::dot(double x, double y, double radius, const Tint& tint) {
  circle(x, y, radius).fill(tint);
}

void IllustrationPen::turned(double x, double y, double angle, const std::function<void()>& items) {
  context_->save();
  context_->translate(x, y);
  context_->rotate(angle);
  items();
  context_->restore();
}

void IllustrationPen::setSource(const Tint& tint) {
  context_->set_source_rgba(tint.red, tint.green, tint.blue, tint.opacity);
}

void IllustrationPen::setFill(const Tint& tint) {
  setSource(tint);
  context_->set_fill_rule(Cairo::Context::FillRule::WINDING);
}

}  // namespace quor
