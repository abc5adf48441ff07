#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace quor {

// The application's folder for files that last as long as the session (the tray icon's
// picture, which a tray host reads by its path): `brantic` in the user's runtime folder. What
// others can write to is never trusted: each folder on the way is one of the user's own, made
// private (0700), and opened without following a link, and a file is written beside its place
// and renamed over it, so a link planted where it goes is replaced, never written through. Where
// the runtime folder is not the user's own, or its `brantic` is not (another user's, a link),
// a private folder made for this process in the temporary folder stands in.
namespace RuntimeFolder {

// The runtime folder the session names (`XDG_RUNTIME_DIR`, as GLib reads it).
std::filesystem::path user();

// Writes `bytes` to `relative` (a path of plain names) under the application's folder in
// `runtime`, with `mode` (0700: a program); answers that folder (or its stand-in), or none when
// the file could not be written.
std::optional<std::filesystem::path> write(const std::filesystem::path& runtime, const std::filesystem::path& relative,
                                           std::string_view bytes, mode_t mode = 0600);

}  // namespace RuntimeFolder
}  // namespace quor
