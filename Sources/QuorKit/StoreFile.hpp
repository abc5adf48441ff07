#pragma once
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <sigc++/signal.h>

#include "QuorKit/BoundedFile.hpp"

namespace quor {

// Writes `bytes` to `path` through a temporary file and a rename, so a reader sees the old file
// or the new one, whole. Where `path` is a symbolic link (a chain of them), the file it names is
// written, beside itself, and the link stays; a link to nothing makes that file. A file written
// again keeps its permissions. Creates the missing parent folders first. False on failure, with
// `failure`, when asked, naming the file and the system's reason: "Could not write “<path>”:
// Not a directory".
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* failure = nullptr);

// The file behind one store (settings, overrides, tasks). A store that could not make sense of
// its file says so with `markUnreadable()`; before the first write over such a file it is moved
// aside as `<name>.unreadable-<UTC timestamp>` (a file behind a link beside itself, so the link
// goes on naming the store's file), so the user's data is never lost, and where it
// went is told to `signalSetAside`, so the window can say it. Every write is atomic, and a failed
// one is printed to standard error and told to `signalWriteFailed`, with the system's short
// reason ("Is a directory"). Reads go through
// `BoundedFile`: a file that is not a regular one, or is over `cap`, is unreadable too. So a
// write over `cap` fails the same way, before it touches anything: whatever a store writes, it
// reads back, and a store that outgrows its cap keeps its last file readable and says why.
//
// A store whose file is large writes it in the background (`writeInBackground`): the bytes are
// made and written on a thread of the file's own, one write after another; a write not yet
// begun gives way to a newer one, so the newest always wins and nothing older lands after it.
// Every write asked for is on disk before the file is destroyed or the process ends.
// Main thread only, but for what runs on the writing thread.
class StoreFile {
 public:
  explicit StoreFile(std::filesystem::path path, std::size_t cap = BoundedFile::storeCap);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The whole file; none when it is missing (nothing to keep) or cannot be read (then it is
  // marked unreadable too).
  std::optional<std::string> read();

  void markUnreadable();
  // This file, while it is marked unreadable and still where it was: it goes aside at the first
  // write. None once it has gone, or when it was read whole.
  std::optional<std::filesystem::path> unreadableFile() const;

  // Writes now, after any write still under way in the background.
  bool write(std::string_view bytes);

  // Writes what `makeBytes` returns, made on the writing thread: it must hold its own copy of
  // what it writes. A failure is told to `signalWriteFailed` from the main loop.
  void writeInBackground(std::function<std::string()> makeBytes);
  // Returns once every write asked for has ended.
  void finishWrites();

  // Where the last unreadable file was moved; empty when none was.
  std::filesystem::path asidePath() const;

  sigc::signal<void(const std::string& reason)>& signalWriteFailed() { return writeFailed_; }
  // The unreadable file was moved aside, to this path; told once per move, on the main thread
  // for a write in the background, else on the thread that wrote.
  sigc::signal<void(const std::filesystem::path& aside)>& signalSetAside() { return setAside_; }

 private:
  // What one write did besides writing: where it moved the unreadable file, why it failed.
  struct WriteOutcome {
    std::filesystem::path setAside;
    std::optional<std::string> failure;
  };

  // The write itself: the file moved aside first when it is unreadable.
  WriteOutcome writeNow(std::string_view bytes);
  // Prints that a write failed, and why; returns the reason.
  std::string printedFailure(const std::string& reason) const;
  bool moveAside(std::string& failure);
  void writePending();
  void tell(const WriteOutcome& outcome);

  std::filesystem::path path_;
  std::size_t cap_;
  mutable std::mutex fileLock_;  // one write at a time; guards the two below
  std::filesystem::path aside_;
  bool unreadable_ = false;
  std::mutex pendingLock_;  // guards the three below
  std::condition_variable idle_;
  std::function<std::string()> pending_;
  bool writing_ = false;
  std::thread writer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  sigc::signal<void(const std::string& reason)> writeFailed_;
  sigc::signal<void(const std::filesystem::path& aside)> setAside_;
};

}  // namespace quor
