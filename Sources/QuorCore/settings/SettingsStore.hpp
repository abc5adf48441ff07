#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "QuorKit/Observable.hpp"
#include "QuorKit/StoreFile.hpp"
#include "QuorCore/settings/AppSettings.hpp"

namespace quor {

// Holds the user's settings, loaded once from settings.json at creation; there is always a
// complete record (the defaults when the file is missing or does not decode). Changes live in
// memory until `save()`. Assigning an equal whole value notifies nobody; a change made in place
// (`settings().modify(...)`) always notifies. A file that did not decode is kept aside as
// `settings.json.unreadable-<time>` before the first save replaces it. A save that finds the file
// changed by another program since it was read or written joins their settings to ours setting by
// setting (`merged`) and tells the new whole value: before it returns, or, for a file the window
// must not wait on (a large one, or one another program is writing: `StoreFile::write`), from
// the main loop once it was joined and written on the file's own thread; a save made meanwhile
// keeps what that join took. Main thread only, but for the file's thread.
class SettingsStore {
 public:
  // `cap`: the largest file it reads, and so writes (`StoreFile`).
  explicit SettingsStore(std::filesystem::path fileURL = AppSettings::supportDirectory() / "settings.json",
                         std::size_t cap = BoundedFile::storeCap);
  // Once the file holds every save.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  Observable<AppSettings>& settings() { return settings_; }
  const Observable<AppSettings>& settings() const { return settings_; }

  // Writes the current settings atomically; a failure is printed and told to
  // `signalSaveFailed` with the system's reason, never raised.
  void save();
  // Returns once the file holds every save so far (or its write failed).
  void finishWrites() { file_.finishWrites(); }
  sigc::signal<void(const std::string& reason)>& signalSaveFailed() { return file_.signalWriteFailed(); }
  // The file that did not decode was moved aside, to this path, by the first save.
  sigc::signal<void(const std::filesystem::path& aside)>& signalSetAside() { return file_.signalSetAside(); }
  // Another program's settings that clashed with ours were kept beside, at this path.
  sigc::signal<void(const std::filesystem::path& kept)>& signalKeptBeside() { return file_.signalKeptBeside(); }
  // The file, when it was not read whole and has not gone aside yet; loading leaves it in place.
  std::optional<std::filesystem::path> unreadableFile() const { return file_.unreadableFile(); }

  struct Merged {
    AppSettings settings;
    bool clashed = false;  // both sides changed one setting differently: ours is kept
  };
  // Our settings and another program's, both changed since `base`, joined setting by setting,
  // each compared as the file holds it.
  static Merged merged(const AppSettings& base, const AppSettings& ours, const AppSettings& theirs);

 private:
  // Another program's settings joined by a write: the settings the write began from, and what
  // came of the join, to be shown in `settings_` from the main thread.
  struct Join {
    std::uint64_t number = 0;
    std::shared_ptr<const AppSettings> from;
    std::shared_ptr<const AppSettings> joined;
  };

  static AppSettings load(StoreFile& file);
  // The settings the bytes hold; none, with the file marked unreadable, when they do not decode.
  static std::optional<AppSettings> decoded(const std::string& bytes, StoreFile& file);
  // What a write writes, on whichever thread writes: `ours`, copied on the main thread once
  // `shown` joins had been shown, joined with the file another program left when there is one.
  StoreFile::Contents contents(const AppSettings& ours, std::uint64_t shown, const std::optional<std::string>* changed);
  // `ours` with the joins made since it was copied: a write never takes back what the one
  // before it joined.
  AppSettings withLaterJoins(const AppSettings& ours, std::uint64_t shown);
  void keep(Join join);
  void showJoins();

  StoreFile file_;
  Observable<AppSettings> settings_;
  std::mutex joinsLock_;  // guards the three below
  // The settings as the file last held them, read or written.
  std::shared_ptr<const AppSettings> shared_;
  // The joins not shown yet, and those a copy still to be written was taken before.
  std::deque<Join> joins_;
  std::uint64_t joinsMade_ = 0;
  std::uint64_t joinsShown_ = 0;  // main thread
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quor
