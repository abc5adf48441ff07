#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "QuorKit/StoreFile.hpp"
#include "QuorCore/projects/Project.hpp"

namespace quor {

// A user's correction of one service of one folder: another kind, start command or port.
// Each field is optional; an override with none of them is never stored.
struct Override {
  std::optional<ServiceKind> kind;
  std::optional<std::string> command;
  std::optional<int> port;

  bool operator==(const Override&) const = default;

  // What the texts typed into an override row stand for: none means "remove the entry". The
  // command counts when, trimmed, it is not empty and differs from `defaultCommand`; the port
  // when it reads as a whole decimal number in 1...65535.
  static std::optional<Override> edited(std::string_view command, std::string_view port,
                                        std::string_view defaultCommand);
  // The typed port holds something, but no whole number in 1...65535 (letters, 0, 70000, a
  // number too large to hold): `edited` would drop it, so nothing is stored and the user is told
  // why. An empty field is no such entry: it asks for the detected port.
  static bool isUnusablePort(std::string_view port);
};

// The table of overrides kept in overrides.json, keyed by `key(directory, kind)`. Lookups may
// come from any thread (the scan reads while the settings page writes): they take the lock
// only for the lookup itself, never across file work. Writes go through in the order they
// were made. A file with bad entries keeps its good ones and is moved aside before the first
// write over it, so nothing the user wrote is lost. A write that finds the file changed by
// another program since it was read or written joins their entries to ours key by key.
class OverrideStore {
 public:
  // `cap`: the largest file it reads, and so writes (`StoreFile`).
  explicit OverrideStore(std::filesystem::path fileURL, std::size_t cap = BoundedFile::storeCap);
  OverrideStore(const OverrideStore&) = delete;
  OverrideStore& operator=(const OverrideStore&) = delete;

  // The folder with symbolic links resolved (as it stands when it does not exist), "|", and
  // the kind's raw value.
  static std::string key(const std::filesystem::path& directory, ServiceKind kind);

  std::optional<Override> override(const std::string& path) const;

  // Stores `value` under the key, or removes the entry when given none, then writes the table.
  void set(const std::optional<Override>& value, const std::string& path);

  // A write that failed (it was printed too), with the system's reason; told on the thread
  // that called `set`, or from the main loop for a write the caller did not wait for
  // (`StoreFile::write`). The table in memory keeps the change, and the next write carries it.
  sigc::signal<void(const std::string& reason)>& signalSaveFailed() { return file_.signalWriteFailed(); }
  // A file with bad entries was moved aside, to this path, by the first write; told as failures are.
  sigc::signal<void(const std::filesystem::path& aside)>& signalSetAside() { return file_.signalSetAside(); }
  // Another program's entries that clashed with ours were kept beside, at this path; told as
  // failures are.
  sigc::signal<void(const std::filesystem::path& kept)>& signalKeptBeside() { return file_.signalKeptBeside(); }
  // The file, when it was not read whole and has not gone aside yet; loading leaves it in place.
  std::optional<std::filesystem::path> unreadableFile() const { return file_.unreadableFile(); }

  const std::filesystem::path& fileURL() const { return fileURL_; }

 private:
  using Entries = std::map<std::string, Override>;

  // The entries of the file's bytes; `whole` is false when one of them, or the file, could not
  // be read, and none is given when the file holds no table at all.
  static std::optional<Entries> entriesIn(const std::string& bytes, bool& whole);
  StoreFile::Contents contents(const std::optional<std::string>* changed);

  std::filesystem::path fileURL_;
  mutable std::mutex lock_;  // guards the two below
  Entries values_;
  std::uint64_t version_ = 0;  // counts the changes `set` made
  std::mutex writeLock_;  // orders writes
  // The entries as the file last held them, read or written: touched by the file's writes only,
  // which come one at a time.
  Entries shared_;
  StoreFile file_;
};

}  // namespace quor
