#pragma once
#include <cairomm/surface.h>
#include <gdkmm/texture.h>

#include <cstddef>
#include <vector>

#include "QuorCore/settings/Palette.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"

namespace quor {

// Each drawing is rendered once per pixel size and palette; views paint the image and
// animations move its texture, so the paths are never drawn again per frame. Holds the most
// recently used `capacity` images. Main thread only.
class IllustrationCache {
 public:
  static constexpr std::size_t capacity = 48;

  static IllustrationCache& shared();

  Cairo::RefPtr<Cairo::ImageSurface> surface(IllustrationKind kind, const Palette& palette, int pixelWidth,
                                             int pixelHeight);
  Glib::RefPtr<Gdk::Texture> texture(IllustrationKind kind, const Palette& palette, int pixelWidth,
                                     int pixelHeight);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    IllustrationKind kind;
    Palette palette;
    int pixelWidth;
    int pixelHeight;
    Cairo::RefPtr<Cairo::ImageSurface> surface;
    Glib::RefPtr<Gdk::Texture> texture;
  };

  Entry& entry(IllustrationKind kind, const Palette& palette, int pixelWidth, int pixelHeight);

  std::vector<Entry> entries_;  // least recently used first
};

}  // namespace quor
