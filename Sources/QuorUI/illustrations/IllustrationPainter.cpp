#include "QuorUI/illustrations/IllustrationPainter.hpp"

#include <algorithm>
#include <numbers>

namespace quor {
namespace {

void setColor(const Cairo::RefPtr<Cairo::Context>& context, const HexColor& color, double opacity = 1) {
  context->set_source_rgba(color.red(), color.green(), color.blue(), opacity);
}

void fillCircle(const Cairo::RefPtr<Cairo::Context>& context, double x, double y, double radius) {
  context->begin_new_sub_path();
  context->arc(x, y, radius, 0, 2 * std::numbers::pi);
  context->fill();
}

}  // namespace

void IllustrationPainter::paint(const Cairo::RefPtr<Cairo::Context>& context, IllustrationKind kind,
                                const Palette& palette, double width, double height) {
  const double scale = std::min(width, height) / 100;
  context->save();
  context->translate((width - 100 * scale) * 0.5, (height - 100 * scale) * 0.5);
  context->scale(scale, scale);
  draw(context, kind, palette);
  context->restore();
}

void IllustrationPainter::draw(const Cairo::RefPtr<Cairo::Context>& context, IllustrationKind kind,
                               const Palette& palette) {
  setColor(context, palette.accentSoft);
  fillCircle(context, 50, 52, 44);
}

}  // namespace quor
