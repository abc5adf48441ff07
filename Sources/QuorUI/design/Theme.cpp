#include "QuorUI/design/Theme.hpp"

#include "QuorCore/settings/ThemeCatalog.hpp"

namespace quor {

Theme Theme::resolve(ThemeID id, bool dark) { return Theme{id, dark, ThemeCatalog::palette(id, dark)}; }

Theme Theme::standard() { return resolve(ThemeID::ember, false); }

Gdk::RGBA Theme::rgba(const HexColor& color, double alpha) {
  Gdk::RGBA value;
  value.set_rgba(color.red(), color.green(), color.blue(), alpha);
  return value;
}

}  // namespace quor
