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
#include "QuorKit/FileMark.hpp"
#include "QuorKit/StoreLock.hpp"

namespace quor {

// Writes `bytes` to `path` through a temporary file and a rename, so a reader sees the old file
// or the new one, whole. Where `path` is a symbolic link (a chain of them), the file it names is
// written, beside itself, and the link stays; a link to nothing makes that file. A file written
// again keeps its permissions. Creates the missing parent folders first. False on failure, with
// `failure`, when asked, naming the file and the system's reason: "Could not write “<path>”:
// Not a directory". `written`, when asked, is the new file as it stood when written, before
// anyone else could replace it.
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* failure = nullptr,
                     FileMark* written = nullptr);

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
//
// Another program may write the file while the store runs (a hand edit, a sync tool, a second
// Brantic). A store that makes its bytes with `Contents` is told, before its write, when the file
// changed since it last read or wrote it, and given the file as it is now to join its own work
// with: one `stat` compared with the file as last seen (`FileMark`) tells, so an unchanged file is
// never read again. The look, the join and the write are one step among the programs that take
// the store's lock (`StoreLock`: every Brantic), so none of them writes between another's look
// and its write; one that does not take it is joined all the same, by the look. Where the store
// cannot join the two, the other program's file is kept beside the store as
// `<name>.other-<UTC timestamp>` and told to `signalKeptBeside`. What another program put in
// the file's place that is neither a file nor a folder (a named pipe, a socket, behind a link or
// not) is never written into: it goes aside as an unreadable file does, and is told.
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

  // What a store writes, made knowing whether another program wrote the file meanwhile.
  struct Contents {
    std::string bytes;
    // The store could not join the other program's changes to its own (both sides changed one
    // thing): that program's file is kept beside the store before these bytes replace it.
    bool keepOtherBeside = false;
    // Run once the bytes are on disk, on the thread that wrote them: the store takes them as
    // the file it shares with other programs from then on.
    std::function<void()> written;
  };
  // `changed` is null when the file stands as this store last read or wrote it; else it is the
  // file as another program left it: its bytes, or none when it is gone or cannot be read (it is
  // then marked unreadable, and goes aside before the write).
  using MakeContents = std::function<Contents(const std::optional<std::string>* changed)>;

  // Writes now, after any write still under way in the background, whatever is on disk.
  bool write(std::string_view bytes);
  // Writes what `make` gives, now, on this thread; but the caller never waits on a large file
  // (over `largeFile`, as it stands or as last written: another program may have filled it), a
  // write already under way in the background, or another program's turn with the file: then
  // it is written as `writeInBackground` writes, and true is returned at once. `make` runs with
  // no lock of this object held: it may mark the file unreadable, or tell what it joined; it may
  // run on the writing thread.
  bool write(const MakeContents& make);
  static constexpr std::size_t largeFile = BoundedFile::mebibyte;

  // Writes what `make` gives, made on the writing thread: it must hold its own copy of what it
  // writes. A failure is told to `signalWriteFailed` from the main loop.
  void writeInBackground(MakeContents make);
  // The same for bytes made whatever is on disk.
  void writeInBackground(std::function<std::string()> makeBytes);
  // Returns once every write asked for has ended.
  void finishWrites();

  // Where the last unreadable file was moved; empty when none was.
  std::filesystem::path asidePath() const;

  sigc::signal<void(const std::string& reason)>& signalWriteFailed() { return writeFailed_; }
  // The unreadable file was moved aside, to this path; told once per move, on the main thread
  // for a write in the background, else on the thread that wrote.
  sigc::signal<void(const std::filesystem::path& aside)>& signalSetAside() { return setAside_; }
  // Another program's file that could not be joined was kept beside the store, at this path;
  // told as `signalSetAside` is.
  sigc::signal<void(const std::filesystem::path& kept)>& signalKeptBeside() { return keptBeside_; }

 private:
  // What one write did besides writing: where it moved the unreadable file or kept another
  // program's, why it failed.
  struct WriteOutcome {
    std::filesystem::path setAside;
    std::filesystem::path keptBeside;
    std::optional<std::string> failure;
  };

  // On the writing thread: `make`'s bytes, then the write in the store's turn.
  WriteOutcome writeInTurn(const MakeContents& make);
  // Writes `made`, under `lock`, having asked `make` again, with the file as it is now, for as
  // long as another program changed it since this store last saw it (a few times at most).
  WriteOutcome writeJoined(Contents made, const MakeContents& make, StoreLock& lock);
  // A write whatever is on disk.
  WriteOutcome writeOver(std::string_view bytes);
  // The write itself, under the file's lock: the file moved aside first when it is unreadable,
  // or kept beside when `other` is given; a write marks the file as last seen.
  WriteOutcome writeLocked(std::string_view bytes, const std::string* other, StoreLock& lock);
  // Whether `write` writes on the caller's thread.
  bool writesNow();
  // Reads the file, under the file's lock, as last seen from now on; `again` when another
  // program changed it since.
  std::optional<std::string> readLocked(bool again);
  // Prints that a write failed, and why; returns the reason.
  std::string printedFailure(const std::string& reason) const;
  bool moveAside(std::string& failure, StoreLock& lock);
  bool keepBeside(const std::string& other, std::filesystem::path& kept, std::string& failure) const;
  // `joins`: another program's changes are looked for and handed to `make`.
  void writeInBackground(MakeContents make, bool joins);
  void writePending();
  void tell(const WriteOutcome& outcome);

  std::filesystem::path path_;
  std::size_t cap_;
  std::mutex stepLock_;  // one write at a time, from its look to its end
  mutable std::mutex fileLock_;  // guards the three below
  std::filesystem::path aside_;
  bool unreadable_ = false;
  // The file as this store last read or wrote it; none when there was none.
  std::optional<FileMark> seen_;
  std::mutex pendingLock_;  // guards the four below
  std::condition_variable idle_;
  MakeContents pending_;
  bool pendingJoins_ = false;
  bool writing_ = false;
  std::thread writer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  sigc::signal<void(const std::string& reason)> writeFailed_;
  sigc::signal<void(const std::filesystem::path& aside)> setAside_;
  sigc::signal<void(const std::filesystem::path& kept)> keptBeside_;
};

}  // namespace quor
