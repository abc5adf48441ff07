/*
 * Looks up a drawing by kind, palette and exact pixel size, and renders it on a miss. Both public
 * lookups go through the one private lookup, which keeps the vector in order of use, so even a hit
 * reorders it. A texture is made from the cached image at its first request and then kept beside
 * it.
 */
#include "QuorUI/illustrations/IllustrationCache.hpp"

#include <gdkmm/memorytexture.h>

#include <algorithm>

#include "QuorUI/illustrations/IllustrationPainter.hpp"

namespace quor {
namespace {

Glib::RefPtr<Gdk::Texture> textureOf(const Cairo::RefPtr<Cairo::ImageSurface>& surface) {
  const auto stride = static_cast<gsize>(surface->get_stride());
  // The bytes are a copy of the pixels, so the texture does not depend on the surface staying
  // alive.
  auto bytes = Glib::Bytes::create(surface->get_data(), stride * static_cast<gsize>(surface->get_height()));
  // Cairo's ARGB32 is premultiplied native-endian words: GDK's default memory format.
  return Gdk::MemoryTexture::create(surface->get_width(), surface->get_height(),
                                    Gdk::MemoryTexture::DEFAULT_FORMAT, bytes, stride);
}

}  // namespace

IllustrationCache& IllustrationCache::shared() {
  static IllustrationCache cache;
  return cache;
}

Cairo::RefPtr<Cairo::ImageSurface> IllustrationCache::surface(IllustrationKind kind, const Palette& palette,
                                                              int pixelWidth, int pixelHeight) {
  return entry(kind, palette, pixelWidth, pixelHeight).surface;
}

Glib::RefPtr<Gdk::Texture> IllustrationCache::texture(IllustrationKind kind, const Palette& palette, int pixelWidth,
                                                      int pixelHeight) {
  Entry& found = entry(kind, palette, pixelWidth, pixelHeight);
  if (!found.texture) found.texture = textureOf(found.surface);
  return found.texture;
}

// The reference holds only until the next lookup, which may move or erase entries.
IllustrationCache::Entry& IllustrationCache::entry(IllustrationKind kind, const Palette& palette, int pixelWidth,
                                                   int pixelHeight) {
  auto found = std::ranges::find_if(entries_, [&](const Entry& entry) {
    return entry.kind == kind && entry.pixelWidth == pixelWidth && entry.pixelHeight == pixelHeight &&
           entry.palette == palette;
  });
  if (found != entries_.end()) {
    // Moves the hit to the back and keeps the rest in order: A B C D with a hit on B becomes A C D
    // B.
    std::rotate(found, found + 1, entries_.end());
    return entries_.back();
  }
  // The front entry is the one unused for longest; images already handed out live on through their
  // own references.
  if (entries_.size() >= capacity) entries_.erase(entries_.begin());
  entries_.push_back({kind, palette, pixelWidth, pixelHeight,
                      IllustrationPainter::render(kind, palette, pixelWidth, pixelHeight), nullptr});
  return entries_.back();
}

}  // namespace quor
