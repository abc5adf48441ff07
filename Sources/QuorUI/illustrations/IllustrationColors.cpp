/*
 * Turns eight theme colours into opaque tints; the remaining colours keep the defaults of their
 * declarations, so they are the same for every theme, light or dark.
 */
#include "QuorUI/illustrations/IllustrationColors.hpp"

namespace quor {

IllustrationColors IllustrationColors::from(const Palette& palette) {
  IllustrationColors colors;
  colors.surface = Tint::of(palette.surface);
  colors.fg = Tint::of(palette.fg);
  colors.fg3 = Tint::of(palette.fg3);
  colors.line = Tint::of(palette.line);
  colors.accent = Tint::of(palette.accent);
  colors.accentHover = Tint::of(palette.accentHover);
  colors.accentSoft = Tint::of(palette.accentSoft);
  colors.onAccent = Tint::of(palette.onAccent());
  return colors;
}

}  // namespace quor
