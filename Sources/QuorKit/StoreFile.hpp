#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sigc++/signal.h>

#include "QuorKit/BoundedFile.hpp"

namespace quor {

// Writes `bytes` to `path` through a temporary file and a rename, so a reader sees the old file
// or the new one, whole. Creates the missing parent folders first. False on failure, with
// `failure`, when asked, naming the file and the system's reason: "Could not write “<path>”:
// Not a directory".
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* failure = nullptr);

// The file behind one store (settings, overrides, tasks). A store that could not make sense of
// its file says so with `markUnreadable()`; before the first write over such a file it is moved
// aside as `<name>.unreadable-<UTC timestamp>`, so the user's data is never lost. Every write is
// atomic, and a failed one is printed to standard error and told to `signalWriteFailed`, with
// the system's short reason ("Is a directory"), so the window can say it. Reads go through `BoundedFile`: a file that is
// not a regular one, or is over `cap`, is unreadable too.
class StoreFile {
 public:
  explicit StoreFile(std::filesystem::path path, std::size_t cap = BoundedFile::storeCap);

  const std::filesystem::path& path() const { return path_; }

  // The whole file; none when it is missing (nothing to keep) or cannot be read (then it is
  // marked unreadable too).
  std::optional<std::string> read();

  void markUnreadable() { unreadable_ = true; }

  bool write(std::string_view bytes);

  // Where the last unreadable file was moved; empty when none was.
  const std::filesystem::path& asidePath() const { return aside_; }

  sigc::signal<void(const std::string& reason)>& signalWriteFailed() { return writeFailed_; }

 private:
  bool moveAside();

  std::filesystem::path path_;
  std::filesystem::path aside_;
  std::size_t cap_;
  bool unreadable_ = false;
  sigc::signal<void(const std::string& reason)> writeFailed_;
};

}  // namespace quor
