#include "QuorKit/StoreFile.hpp"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <system_error>
#include <utility>

#include "QuorKit/MainThread.hpp"

namespace quor {
namespace {

std::string utcTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// The system's own words at the end of GLib's message ("Failed to rename file “…” to “…”:
// g_rename() failed: Is a directory"), short enough for the window; the whole is printed.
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

}  // namespace

bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* failure) {
  GError* error = nullptr;
  const auto file = linkedFile(path);
  if (!file) {
    g_set_error_literal(&error, G_FILE_ERROR, G_FILE_ERROR_LOOP, g_strerror(ELOOP));
  } else {
    std::error_code ignored;
    if (file->has_parent_path()) std::filesystem::create_directories(file->parent_path(), ignored);
    // A file kept private stays so; a new one gets what the umask leaves of rw-rw-rw-.
    struct stat existing {};
    const bool exists = ::stat(file->c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const mode_t mode = exists ? existing.st_mode & 07777 : 0666;
    if (g_file_set_contents_full(file->c_str(), bytes.data(), static_cast<gssize>(bytes.size()),
                                 static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                                    G_FILE_SET_CONTENTS_ONLY_EXISTING),
                                 static_cast<int>(mode), &error)) {
      // The new file was made through the umask, which may have taken bits the old one had.
      if (exists) ::chmod(file->c_str(), mode);
      return true;
    }
  }
  // GLib names the temporary file it failed on ("brantic.desktop.EBFM03"), which the user never
  // sees: the message names the file being written instead.
  if (failure != nullptr) {
    gchar* shown = g_filename_display_name(path.c_str());
    *failure = std::string("Could not write “") + shown + "”: " + systemReason(error->message);
    g_free(shown);
  }
  g_clear_error(&error);
  return false;
}

StoreFile::StoreFile(std::filesystem::path path, std::size_t cap) : path_(std::move(path)), cap_(cap) {}

StoreFile::~StoreFile() { finishWrites(); }

std::optional<std::string> StoreFile::read() {
  std::lock_guard guard(fileLock_);
  return readLocked(false);
}

// Looked at before it is read: a change made while it is read shows at the next look. What
// another program put in the file's place that is no file at all (a folder) is none of its work
// to keep: the write fails on it as on anything else in the way.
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

bool StoreFile::moveAside(std::string& failure) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return true;
  // A link to a file (from a dotfiles folder, say) keeps linking: the file goes aside beside
  // itself and the write makes it anew. Anything else is moved by its name, whatever it points
  // to (a device, a folder, a link loop), and the write puts a plain file there.
  const auto [moved, linksToFile] = namedFile(path_);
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

StoreFile::WriteOutcome StoreFile::writeLocked(std::string_view bytes, const std::string* other) {
  // A file over the cap is one the next start could not read: the file already there stays,
  // readable, and the change is said unsaved.
  if (bytes.size() > cap_)
    return {{}, {}, printedFailure("File too large for Brantic to read back (over " + BoundedFile::capText(cap_) + ")")};
  WriteOutcome outcome;
  std::string failure;
  // Keeping the user's file matters more than this write: without the copy, nothing is written.
  if (unreadable_) {
    if (!moveAside(failure)) {
      outcome.failure = failure;
      return outcome;
    }
    unreadable_ = false;
    outcome.setAside = aside_;
  } else if (other != nullptr && !keepBeside(*other, outcome.keptBeside, failure)) {
    outcome.failure = printedFailure(systemReason(failure));
    return outcome;
  }
  if (writeAtomically(path_, bytes, &failure)) {
    seen_ = FileMark::at(path_);
    return outcome;
  }
  outcome.failure = printedFailure(systemReason(failure));
  return outcome;
}

StoreFile::WriteOutcome StoreFile::writeJoined(const MakeContents& make) {
  // A file another program keeps writing is joined this many times; what it wrote after the
  // last join is kept beside the store rather than lost.
  constexpr int mostJoins = 3;
  std::optional<std::string> theirs;
  bool changed = false;
  for (int joins = 0;; ++joins) {
    const auto made = make(changed ? &theirs : nullptr);
    std::unique_lock guard(fileLock_);
    // One look at the file decides: an unchanged file is never read again.
    const bool changedAgain = FileMark::at(path_) != seen_;
    if (changedAgain) {
      theirs = readLocked(true);
      changed = true;
      if (joins < mostJoins) continue;
    }
    const bool keepOther = (made.keepOtherBeside || changedAgain) && theirs && !unreadable_;
    auto outcome = writeLocked(made.bytes, keepOther ? &*theirs : nullptr);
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
  std::lock_guard guard(fileLock_);
  return writeLocked(bytes, nullptr);
}

bool StoreFile::write(std::string_view bytes) {
  finishWrites();
  const auto outcome = writeOver(bytes);
  tell(outcome);
  return !outcome.failure;
}

bool StoreFile::write(const MakeContents& make) {
  finishWrites();
  const auto outcome = writeJoined(make);
  tell(outcome);
  return !outcome.failure;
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
      outcome = joins ? writeJoined(make) : writeOver(make(nullptr).bytes);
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
