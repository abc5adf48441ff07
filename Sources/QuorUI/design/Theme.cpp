/*
 * Builds a theme from the catalogue's palette for an id and scheme, strengthened first where high
 * contrast is asked for, and turns palette colours into GDK ones at a given opacity.
 */
#include "QuorUI/design/Theme.hpp"

#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/design/ThemeStyleSheet.hpp"

namespace quor {

Theme Theme::resolve(ThemeID id, bool dark, bool highContrast) {
  const Palette palette = ThemeCatalog::palette(id, dark);
  return Theme{id, dark, highContrast ? ThemeStyleSheet::highContrast(palette) : palette, highContrast};
}

Theme Theme::standard() { return resolve(ThemeID::ember, false); }

Gdk::RGBA Theme::rgba(const HexColor& color, double alpha) {
  Gdk::RGBA value;
  value.set_rgba(color.red(), color.green(), color.blue(), alpha);
  return value;
}

}  // namespace quor
