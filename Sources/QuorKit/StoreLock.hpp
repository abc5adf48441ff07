#pragma once
#include <chrono>
#include <filesystem>

namespace quor {

// Makes the look, the join and the write of one store one step among the programs that take
// this lock for it (every Brantic, whatever session it runs in, and its probe): an advisory lock
// (`flock`) on the file the store's path leads to. A write puts a new file in that place, so a
// program that waited for the old file's lock takes it again on the file there now; while no
// file stands there to lock (a first write, a file moved aside, something that is no file) the
// lock is the folder's that holds the store's name. No store keeps a lock file of its own, and
// nothing that is not a regular file or a folder is ever opened, so a named pipe never blocks it.
// The system lets go of a lock when its holder ends, however it ends.
//
// A lock that cannot be had within `patience` (a holder that keeps it that long) is `busy`; one
// the file system does not give (a file system without locks, a file this user cannot open) is
// `unavailable`: the write goes on without it, and its look still finds what another program
// wrote, as it does for a program that takes no lock at all.
class StoreLock {
 public:
  enum class State { held, busy, unavailable };

  StoreLock(std::filesystem::path path, std::chrono::milliseconds patience);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  State state() const { return state_; }

  // The folder's lock too, for as long as the store's name is away: a file moved aside before
  // its place is written again. Waits as long as the file's lock would.
  void holdFolderToo();

 private:
  // Takes the lock of what stands at the path now; false when that changed before it was held.
  bool lockWhatStandsThere();

  std::filesystem::path path_;
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::milliseconds patience_;
  int file_ = -1;    // the store's file, or its folder while there is no file
  bool onFolder_ = false;
  int folder_ = -1;  // the folder as well, while the name is away
  State state_ = State::unavailable;
};

}  // namespace quor
