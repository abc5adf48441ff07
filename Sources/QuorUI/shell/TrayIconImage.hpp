#pragma once
#include <glib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quor {

// The tray icon's picture for hosts that cannot find the icon by name, which is the case until
// Brantic is installed: a folder with the icon in the icon theme layout (the item's
// IconThemePath) and the icon drawn at the sizes trays use (its IconPixmap).
struct TrayIconImage {
  struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> argb;  // 32-bit ARGB pixels in network byte order, as the item speaks
  };

  std::string themePath;
  std::vector<Pixmap> pixmaps;

  // From the application's bundled icon `iconName`; what cannot be made stays empty.
  static TrayIconImage bundled(const std::string& iconName);

  // The pixmaps as the item's IconPixmap property, a(iiay) (floating).
  GVariant* pixmapVariant() const;
};

}  // namespace quor
