#include "QuorKit/StoreFile.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <system_error>
#include <utility>

#include "QuorKit/MainThread.hpp"
#include "QuorKit/StoreLock.hpp"

namespace quor {
namespace {

// How long a joining write in the background waits for another program's turn with the file (its
// look, join and write of a large file) before it goes on without the lock. No other write waits:
// a joining one asked for on the caller's thread is handed to the background instead, and one of
// bytes made whatever is on disk takes the lock only when it is free.
constexpr std::chrono::seconds lockPatience{30};

std::string utcTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// The system's own words at the end of a failure's message ("Could not write “…”: Is a
// directory"), short enough for the window; the whole is printed.
std::string systemReason(const std::string& message) {
  const auto colon = message.rfind(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

// The background writes of every store: the process does not end before they have, however its
// main function ends (a store that is never destroyed included). Made once and never destroyed,
// so the wait at exit finds it whole.
class WritesUnderWay {
 public:
  static WritesUnderWay& shared() {
    static WritesUnderWay* writes = [] {
      auto* made = new WritesUnderWay;
      std::atexit([] { shared().waitForAll(); });
      return made;
    }();
    return *writes;
  }

  void begin() {
    std::lock_guard guard(lock_);
    ++count_;
  }

  void end() {
    std::lock_guard guard(lock_);
    if (--count_ == 0) done_.notify_all();
  }

  void waitForAll() {
    std::unique_lock guard(lock_);
    done_.wait(guard, [this] { return count_ == 0; });
  }

 private:
  std::mutex lock_;
  std::condition_variable done_;
  int count_ = 0;
};

// The file a chain of links ends at: `path` itself when it is no link, none for a loop.
std::optional<std::filesystem::path> linkedFile(const std::filesystem::path& path) {
  // As many links as the system itself follows before it gives up with ELOOP.
  constexpr int mostLinks = 40;
  std::filesystem::path file = path;
  for (int links = 0; links <= mostLinks; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return file;
    const auto named = std::filesystem::read_symlink(file, error);
    if (error) return std::nullopt;
    // Not standardised: ".." after a folder that is itself a link leads where the system goes.
    file = named.is_absolute() ? named : file.parent_path() / named;
  }
  return std::nullopt;
}

// The file a store's path names: through links, where they lead to a file (from a dotfiles
// folder, say), that file.
struct NamedFile {
  std::filesystem::path file;
  bool throughLinks = false;
};

NamedFile namedFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto linked = linkedFile(path);
  if (linked && std::filesystem::is_regular_file(std::filesystem::symlink_status(*linked, error))) return {*linked, true};
  return {path, false};
}

// `file` with `kind`, a UTC timestamp and, where that name is taken, a number after its name:
// "tasks.json.other-20250102T030405Z", "tasks.json.other-20250102T030405Z-2".
std::filesystem::path besideName(const std::filesystem::path& file, const char* kind) {
  const std::string base = file.string() + kind + utcTimestamp();
  std::filesystem::path target = base;
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error); ++n) target = base + "-" + std::to_string(n);
  return target;
}

// Where a file put beside the store is, as the user finds it: the way through links is no name
// to show.
std::filesystem::path shownPlace(const std::filesystem::path& file, bool throughLinks) {
  if (!throughLinks) return file;
  std::error_code error;
  auto shown = std::filesystem::weakly_canonical(file, error);
  return error ? file : shown;
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

// `bytes` in a new file beside `file`, renamed over it; the system's error number, or 0. A file
// replaced keeps its permissions, and the new one is on the disk before it takes the old one's
// place, so a crash leaves one of the two whole; a new file gets what the umask leaves of
// rw-rw-rw-. The new file's mark is taken before the rename: it is this write's own, whatever
// another program writes there after it.
int replaceWith(const std::filesystem::path& file, std::string_view bytes, FileMark& mark) {
  struct stat existing {};
  const bool replaces = ::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const mode_t mode = replaces ? existing.st_mode & 07777 : 0666;
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = g_mkstemp_full(temporary.data(), O_RDWR | O_CLOEXEC, static_cast<int>(mode));
  if (fd < 0) return errno;
  struct stat written {};
  int error = writeAll(fd, bytes);
  // The new file was made through the umask, which may have taken bits the old one had.
  if (error == 0 && replaces && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) error = errno;
  if (error == 0 && ::fstat(fd, &written) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  mark = FileMark::of(written);
  return 0;
}

// What stands in the store's place is neither a file nor a folder: a named pipe, a socket, a
// device, itself or behind links.
bool isSpecialFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace

bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* failure,
                     FileMark* written) {
  const auto file = linkedFile(path);
  int error = ELOOP;
  FileMark mark;
  if (file) {
    std::error_code ignored;
    if (file->has_parent_path()) std::filesystem::create_directories(file->parent_path(), ignored);
    error = replaceWith(*file, bytes, mark);
  }
  if (error == 0) {
    if (written != nullptr) *written = mark;
    return true;
  }
  if (failure != nullptr) {
    gchar* shown = g_filename_display_name(path.c_str());
    *failure = std::string("Could not write “") + shown + "”: " + g_strerror(error);
    g_free(shown);
  }
  return false;
}

StoreFile::StoreFile(std::filesystem::path path, std::size_t cap) : path_(std::move(path)), cap_(cap) {}

StoreFile::~StoreFile() { finishWrites(); }

std::optional<std::string> StoreFile::read() {
  std::lock_guard guard(fileLock_);
  return readLocked(false);
}

// Looked at before it is read: a change made while it is read shows at the next look. What
// another program put in the file's place that is no file at all is none of its work to keep: the
// write fails on a folder, and sets a pipe or a socket aside (`writeLocked`).
std::optional<std::string> StoreFile::readLocked(bool again) {
  auto file = BoundedFile::read(path_, cap_);
  seen_ = file.mark;
  std::error_code error;
  if (!again || std::filesystem::is_regular_file(path_, error) || file.outcome == BoundedFile::Outcome::missing)
    unreadable_ = !file.wasRead() && file.outcome != BoundedFile::Outcome::missing;
  if (file.wasRead()) return std::move(file.bytes);
  return std::nullopt;
}

void StoreFile::markUnreadable() {
  std::lock_guard guard(fileLock_);
  unreadable_ = true;
}

std::optional<std::filesystem::path> StoreFile::unreadableFile() const {
  std::lock_guard guard(fileLock_);
  if (!unreadable_) return std::nullopt;
  return path_;
}

std::filesystem::path StoreFile::asidePath() const {
  std::lock_guard guard(fileLock_);
  return aside_;
}

bool StoreFile::moveAside(std::string& failure, StoreLock& lock) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return true;
  // A link to a file (from a dotfiles folder, say) keeps linking: the file goes aside beside
  // itself and the write makes it anew. Anything else is moved by its name, whatever it points
  // to (a device, a folder, a link loop), and the write puts a plain file there.
  const auto [moved, linksToFile] = namedFile(path_);
  // Until the write, no file stands in the store's place: the folder is what others wait for.
  lock.holdFolderToo();
  const auto target = besideName(moved, ".unreadable-");
  std::filesystem::rename(moved, target, error);
  if (error) {
    std::fprintf(stderr, "Brantic: could not move the unreadable %s aside: %s\n", moved.c_str(),
                 error.message().c_str());
    failure = error.message();
    return false;
  }
  aside_ = shownPlace(target, linksToFile);
  return true;
}

// Beside the file the store's path leads to, with that file's permissions: another program's
// tasks are as private as the store's own.
bool StoreFile::keepBeside(const std::string& other, std::filesystem::path& kept, std::string& failure) const {
  const auto [file, linksToFile] = namedFile(path_);
  const auto target = besideName(file, ".other-");
  if (!writeAtomically(target, other, &failure)) return false;
  struct stat store {};
  if (::stat(file.c_str(), &store) == 0) ::chmod(target.c_str(), store.st_mode & 07777);
  kept = shownPlace(target, linksToFile);
  return true;
}

std::string StoreFile::printedFailure(const std::string& reason) const {
  std::fprintf(stderr, "Brantic: could not write %s: %s\n", path_.c_str(), reason.c_str());
  return reason;
}

StoreFile::WriteOutcome StoreFile::writeLocked(std::string_view bytes, const std::string* other, StoreLock& lock) {
  // A file over the cap is one the next start could not read: the file already there stays,
  // readable, and the change is said unsaved.
  if (bytes.size() > cap_)
    return {{}, {}, printedFailure("File too large for Brantic to read back (over " + BoundedFile::capText(cap_) + ")")};
  WriteOutcome outcome;
  std::string failure;
  // What another program put in the store's place that is neither a file nor a folder is never
  // written into (a pipe would become a file): it goes aside as one found there at start does.
  // A folder there is none of the store's to keep: the write fails on it, and says so.
  if (isSpecialFile(path_)) unreadable_ = true;
  // Keeping the user's file matters more than this write: without the copy, nothing is written.
  if (unreadable_) {
    if (!moveAside(failure, lock)) {
      outcome.failure = failure;
      return outcome;
    }
    unreadable_ = false;
    outcome.setAside = aside_;
  } else if (other != nullptr && !keepBeside(*other, outcome.keptBeside, failure)) {
    outcome.failure = printedFailure(systemReason(failure));
    return outcome;
  }
  if (FileMark written; writeAtomically(path_, bytes, &failure, &written)) {
    seen_ = written;
    return outcome;
  }
  outcome.failure = printedFailure(systemReason(failure));
  return outcome;
}

// The costly making of the bytes comes first, then the lock, held for the look, the join and the
// write: a program that takes it too cannot write between this look and this write.
StoreFile::WriteOutcome StoreFile::writeInTurn(const MakeContents& make) {
  auto made = make(nullptr);
  std::lock_guard step(stepLock_);
  StoreLock lock(path_, lockPatience);
  return writeJoined(std::move(made), make, lock);
}

StoreFile::WriteOutcome StoreFile::writeJoined(Contents made, const MakeContents& make, StoreLock& lock) {
  // A program that does not take the lock may write the file again meanwhile: such a file is
  // joined this many times; what it wrote after the last join is kept beside the store rather
  // than lost.
  constexpr int mostJoins = 3;
  std::optional<std::string> theirs;
  for (int joins = 0;; ++joins) {
    std::unique_lock guard(fileLock_);
    // One look at the file decides: an unchanged file is never read again.
    const bool changed = FileMark::at(path_) != seen_;
    if (changed) {
      theirs = readLocked(true);
      if (joins < mostJoins) {
        guard.unlock();
        made = make(&theirs);
        continue;
      }
    }
    const bool keepOther = (made.keepOtherBeside || changed) && theirs && !unreadable_;
    auto outcome = writeLocked(made.bytes, keepOther ? &*theirs : nullptr, lock);
    guard.unlock();
    if (!outcome.failure && made.written) made.written();
    return outcome;
  }
}

void StoreFile::tell(const WriteOutcome& outcome) {
  if (!outcome.setAside.empty()) setAside_.emit(outcome.setAside);
  if (!outcome.keptBeside.empty()) keptBeside_.emit(outcome.keptBeside);
  if (outcome.failure) writeFailed_.emit(*outcome.failure);
}

StoreFile::WriteOutcome StoreFile::writeOver(std::string_view bytes) {
  std::lock_guard step(stepLock_);
  StoreLock lock(path_, std::chrono::milliseconds(0));
  std::lock_guard guard(fileLock_);
  return writeLocked(bytes, nullptr, lock);
}

bool StoreFile::write(std::string_view bytes) {
  finishWrites();
  const auto outcome = writeOver(bytes);
  tell(outcome);
  return !outcome.failure;
}

bool StoreFile::write(const MakeContents& make) {
  if (!writesNow()) {
    writeInBackground(make);
    return true;
  }
  std::unique_lock step(stepLock_);
  StoreLock lock(path_, std::chrono::milliseconds(0));
  if (lock.state() == StoreLock::State::busy) {
    step.unlock();
    writeInBackground(make);
    return true;
  }
  const auto outcome = writeJoined(make(nullptr), make, lock);
  tell(outcome);
  return !outcome.failure;
}

// A write under way in the background comes first, and a large file takes seconds to read, join
// and write (another program may have filled it): either way the caller does not wait.
bool StoreFile::writesNow() {
  {
    std::lock_guard guard(pendingLock_);
    if (writing_) return false;
  }
  const auto standing = FileMark::at(path_);
  std::lock_guard guard(fileLock_);
  const auto large = [](const std::optional<FileMark>& mark) {
    return mark && static_cast<std::size_t>(mark->size) > largeFile;
  };
  return !large(standing) && !large(seen_);
}

void StoreFile::writeInBackground(MakeContents make) { writeInBackground(std::move(make), true); }

void StoreFile::writeInBackground(std::function<std::string()> makeBytes) {
  writeInBackground(
      [makeBytes = std::move(makeBytes)](const std::optional<std::string>*) {
        Contents contents;
        contents.bytes = makeBytes();
        return contents;
      },
      false);
}

void StoreFile::writeInBackground(MakeContents make, bool joins) {
  std::lock_guard guard(pendingLock_);
  pending_ = std::move(make);
  pendingJoins_ = joins;
  if (writing_) return;  // the writing thread takes it up when its write ends
  writing_ = true;
  WritesUnderWay::shared().begin();
  // The thread before this one has ended its work; it only has to return.
  if (writer_.joinable()) writer_.join();
  writer_ = std::thread([this] { writePending(); });
}

void StoreFile::writePending() {
  std::unique_lock guard(pendingLock_);
  while (pending_) {
    const auto make = std::exchange(pending_, nullptr);
    const bool joins = pendingJoins_;
    guard.unlock();
    WriteOutcome outcome;
    try {
      outcome = joins ? writeInTurn(make) : writeOver(make(nullptr).bytes);
    } catch (const std::exception& error) {
      outcome.failure = printedFailure(error.what());
    }
    if (outcome.failure || !outcome.setAside.empty() || !outcome.keptBeside.empty())
      MainThread::post([this, alive = std::weak_ptr<bool>(alive_), outcome] {
        if (!alive.expired()) tell(outcome);
      });
    guard.lock();
  }
  writing_ = false;
  idle_.notify_all();
  WritesUnderWay::shared().end();
}

void StoreFile::finishWrites() {
  std::unique_lock guard(pendingLock_);
  idle_.wait(guard, [this] { return !writing_; });
  if (writer_.joinable()) writer_.join();
}

}  // namespace quor
