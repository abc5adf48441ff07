#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "QuorKit/FileMark.hpp"

namespace quor {

// The one way the application reads a file it did not just write itself (manifests of a
// projects folder, its own stores, the widget snapshot, the avatar photo, key files): only a
// regular file is taken (a named pipe, a device or a folder under that name is never opened
// for reading, so nothing blocks), and only up to a cap that suits the kind of file, so a
// sparse giant or a "regular" file without an end (/proc) costs no more than the cap.
// Blocking: call it where a file read may block anyway (a worker, or start-up).
struct BoundedFile {
  static constexpr std::size_t mebibyte = 1024 * 1024;
  // Caps by kind: a file over its cap is unreadable, by the same rules as a broken one.
  static constexpr std::size_t manifestCap = 4 * mebibyte;
  static constexpr std::size_t storeCap = 64 * mebibyte;
  static constexpr std::size_t snapshotCap = 16 * mebibyte;
  static constexpr std::size_t photoCap = 32 * mebibyte;
  static constexpr std::size_t keyFileCap = 1 * mebibyte;

  enum class Outcome {
    read,        // `bytes` holds the whole file
    missing,     // nothing is there (a dangling link included)
    unreadable,  // not a regular file, or it could not be opened or read
    tooLarge,    // more than the cap; one line says so on standard error
  };

  Outcome outcome = Outcome::missing;
  std::string bytes;
  // The file looked at, as it stood before it was read: a later look that finds it otherwise
  // finds it written since. None when nothing was there to look at.
  std::optional<FileMark> mark;

  bool wasRead() const { return outcome == Outcome::read; }

  static BoundedFile read(const std::filesystem::path& path, std::size_t cap);

  // A cap as people read it: "64 MiB", "4 KiB", "100 bytes".
  static std::string capText(std::size_t cap);
};

}  // namespace quor
