#pragma once
#include <gdkmm/texture.h>
#include <sigc++/sigc++.h>

#include <string>

namespace quor {

// The avatar photos of the process, each decoded once per version of its file (its change time
// and size), scaled down so its shorter side is at most `largestSide` pixels, on a worker
// thread: a large photo costs the main thread nothing, and the sidebar's avatar, redrawn on
// every settings change, asks only for a stat. Main thread only.
namespace AvatarPhotos {

// The largest avatar is 88 points; twice that keeps it sharp on a doubled scale.
inline constexpr int largestSide = 176;

struct Lookup {
  Glib::RefPtr<Gdk::Texture> texture;  // none when the file is not an image (or not there)
  bool pending = false;                // being decoded: `signalDecoded` follows
};

// The photo for the file as it is now; starts its decoding when that version is new.
Lookup lookup(const std::string& path);

// Emitted on the main thread each time a decoding has finished.
sigc::signal<void()>& signalDecoded();

// Decodes the file at once on the calling thread, scaled as above; none when it is no image.
Glib::RefPtr<Gdk::Texture> decode(const std::string& path);
// Whether the file decodes as an image this system can draw (a HEIC needs a loader that may be
// missing), decoded at once on the calling thread, from any thread.
bool canDraw(const std::string& path);

}  // namespace AvatarPhotos
}  // namespace quor
