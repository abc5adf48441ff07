/*
 * Keeps a table from photo path to decoded texture and refreshes it when a file changes. `lookup`
 * compares the file's present version with the stored one and, when they differ, starts
 * `decodeInBackground`, which has a worker read and scale the file, then fills the entry and emits
 * `signalDecoded`. A listener can then call `lookup` again to get the texture. `decode` and
 * `canDraw` use the same decoder but bypass the table.
 */
#include "QuorUI/design/AvatarPhotos.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "QuorKit/Async.hpp"

namespace quor::AvatarPhotos {
namespace {

struct Version {
  std::filesystem::file_time_type changed{};
  std::uintmax_t size = 0;
  bool operator==(const Version&) const = default;
};

struct Entry {
  std::optional<Version> version;  // none until the first decoding of the path starts
  Glib::RefPtr<Gdk::Texture> texture;
  bool pending = false;
};

std::map<std::string, Entry>& entries() {
  static std::map<std::string, Entry> table;
  return table;
}

std::optional<Version> versionOf(const std::string& path) {
  std::error_code error;
  Version version{std::filesystem::last_write_time(path, error), 0};
  if (error) return std::nullopt;
  version.size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return version;
}

// Scaled while it is read: a photo of many megapixels is never held whole.
GdkPixbuf* decodePixbuf(const std::string& path) {
  int width = 0, height = 0;
  if (!gdk_pixbuf_get_file_info(path.c_str(), &width, &height) || width <= 0 || height <= 0) return nullptr;
  GError* error = nullptr;
  GdkPixbuf* pixbuf = nullptr;
  const int shorter = std::min(width, height);
  if (shorter <= largestSide) {
    pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
  } else {
    // A photo of 4000 by 3000 gets the scale 176/3000, which gives 235 by 176 after rounding.
    const double scale = double(largestSide) / shorter;
    pixbuf = gdk_pixbuf_new_from_file_at_scale(path.c_str(), std::max(1, int(width * scale + 0.5)),
                                               std::max(1, int(height * scale + 0.5)), TRUE, &error);
  }
  g_clear_error(&error);
  if (!pixbuf) return nullptr;
  // Photos from cameras are stored sideways with a note of which way is up.
  GdkPixbuf* upright = gdk_pixbuf_apply_embedded_orientation(pixbuf);
  // The orientation call returns a reference of its own, even when nothing is turned, so the first
  // one is released.
  g_object_unref(pixbuf);
  return upright;
}

// Takes over the caller's reference to the pixbuf; null gives an empty texture.
Glib::RefPtr<Gdk::Texture> textureOf(GdkPixbuf* pixbuf) {
  if (!pixbuf) return {};
  GdkTexture* texture = gdk_texture_new_for_pixbuf(pixbuf);
  g_object_unref(pixbuf);
  return Glib::wrap(texture);
}

Task<void> decodeInBackground(std::string path, Version version) {
  // The pixbuf travels back as an address: GObject references are thread-safe.
  auto work = onWorker([path] { return reinterpret_cast<std::uintptr_t>(decodePixbuf(path)); });
  auto decoded = co_await work;
  auto texture = textureOf(reinterpret_cast<GdkPixbuf*>(decoded));
  auto found = entries().find(path);
  // The entry may have been erased or restarted for a newer version meanwhile, and a late result
  // must not overwrite it.
  if (found != entries().end() && found->second.pending && found->second.version == version) {
    found->second.texture = std::move(texture);
    found->second.pending = false;
  }
  signalDecoded().emit();
}

}  // namespace

sigc::signal<void()>& signalDecoded() {
  static sigc::signal<void()> signal;
  return signal;
}

Lookup lookup(const std::string& path) {
  const auto version = versionOf(path);
  if (!version) {
    entries().erase(path);
    return {};
  }
  auto& entry = entries()[path];
  if (entry.version == version) return {entry.texture, entry.pending};
  // Marked as pending first, so another lookup of this version waits instead of decoding again. A
  // failed decoding leaves an empty texture and is not retried while the file stays as it is.
  entry = Entry{version, {}, true};
  decodeInBackground(path, *version).detach();
  return {{}, true};
}

Glib::RefPtr<Gdk::Texture> decode(const std::string& path) { return textureOf(decodePixbuf(path)); }

bool canDraw(const std::string& path) {
  GdkPixbuf* pixbuf = decodePixbuf(path);
  if (pixbuf) g_object_unref(pixbuf);
  return pixbuf != nullptr;
}

}  // namespace quor::AvatarPhotos
