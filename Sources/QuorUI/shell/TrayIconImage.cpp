/*
 * Prepares the tray icon in two forms: an SVG file in an icon theme folder and pixel copies at
 * several sizes. `bundled` takes both from the program's resources, and `pixmapVariant` later
 * packs the pixels for D-Bus. The two forms fail independently, each leaving its own part empty.
 */
#include "QuorUI/shell/TrayIconImage.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <filesystem>

#include "QuorKit/RuntimeFolder.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {
namespace {

constexpr const char* resourceFolder = "/org/brantic/Brantic/icons/scalable/apps/";
constexpr int sizes[] = {16, 22, 24, 32, 48};

// The icon copied out of the program into the application's runtime folder, in the layout a
// host searches; the folder to name as the item's theme path, or empty.
std::string writeThemeFolder(const std::string& iconName, GBytes* svg) {
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(svg, &size));
  // The returned path stops at "icons", above "hicolor": a host given that folder looks for
  // "hicolor/scalable/apps/brantic.svg" below it.
  const std::filesystem::path theme = "icons";
  const auto folder = RuntimeFolder::write(RuntimeFolder::user(), theme / "hicolor" / "scalable" / "apps" / (iconName + ".svg"),
                                           std::string_view(data, size));
  return folder ? (*folder / theme).string() : std::string();
}

TrayIconImage::Pixmap drawn(const std::string& resource, int size) {
  TrayIconImage::Pixmap pixmap;
  // The aspect ratio is kept, so an icon that is not square comes out smaller than `size` on one
  // side; the real width and height are read back below.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_resource_at_scale(resource.c_str(), size, size, TRUE, nullptr);
  if (!pixbuf) return pixmap;
  // Both branches yield a reference of their own, which is why two unrefs follow even when `rgba`
  // and `pixbuf` are the same object.
  GdkPixbuf* rgba = gdk_pixbuf_get_has_alpha(pixbuf) ? g_object_ref(pixbuf) : gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0);
  pixmap.width = gdk_pixbuf_get_width(rgba);
  pixmap.height = gdk_pixbuf_get_height(rgba);
  // Rows may be padded, so the stride is used instead of width times four.
  const int stride = gdk_pixbuf_get_rowstride(rgba);
  const guint8* pixels = gdk_pixbuf_read_pixels(rgba);
  for (int y = 0; y < pixmap.height; ++y)
    for (int x = 0; x < pixmap.width; ++x) {
      const guint8* rgbaPixel = pixels + y * stride + x * 4;
      // Alpha moves to the front byte by byte, so the order does not depend on the machine: 10 20
      // 30 FF becomes FF 10 20 30.
      pixmap.argb.insert(pixmap.argb.end(), {rgbaPixel[3], rgbaPixel[0], rgbaPixel[1], rgbaPixel[2]});
    }
  g_object_unref(rgba);
  g_object_unref(pixbuf);
  return pixmap;
}

}  // namespace

TrayIconImage TrayIconImage::bundled(const std::string& iconName) {
  Symbols::installBundledIcons();
  TrayIconImage image;
  const std::string resource = resourceFolder + iconName + ".svg";
  if (GBytes* svg = g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr)) {
    image.themePath = writeThemeFolder(iconName, svg);
    g_bytes_unref(svg);
  }
  // A size that could not be drawn is left out instead of being sent as an empty picture.
  for (int size : sizes)
    if (auto pixmap = drawn(resource, size); !pixmap.argb.empty()) image.pixmaps.push_back(std::move(pixmap));
  return image;
}

GVariant* TrayIconImage::pixmapVariant() const {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
  for (const auto& pixmap : pixmaps) {
    // The bytes are copied into the variant, so it does not depend on this object afterwards.
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixmap.argb.data(), pixmap.argb.size(), 1);
    g_variant_builder_add(&builder, "(ii@ay)", pixmap.width, pixmap.height, bytes);
  }
  return g_variant_builder_end(&builder);
}

}  // namespace quor
