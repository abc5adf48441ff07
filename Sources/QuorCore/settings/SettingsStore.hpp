#pragma once
#include <filesystem>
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
// changed by another program since it was read or written joins their settings to ours key by
// key (`merged`) and tells the new whole value before it writes. Main thread only.
class SettingsStore {
 public:
  // `cap`: the largest file it reads, and so writes (`StoreFile`).
  explicit SettingsStore(std::filesystem::path fileURL = AppSettings::supportDirectory() / "settings.json",
                         std::size_t cap = BoundedFile::storeCap);

  Observable<AppSettings>& settings() { return settings_; }
  const Observable<AppSettings>& settings() const { return settings_; }

  // Writes the current settings atomically; a failure is printed and told to
  // `signalSaveFailed` with the system's reason, never raised.
  void save();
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
  // Our settings and another program's, both changed since `base`, joined setting by setting as
  // the file names them.
  static Merged merged(const AppSettings& base, const AppSettings& ours, const AppSettings& theirs);

 private:
  static AppSettings load(StoreFile& file);
  // The settings the bytes hold; none, with the file marked unreadable, when they do not decode.
  static std::optional<AppSettings> decoded(const std::string& bytes, StoreFile& file);
  StoreFile::Contents contents(const std::optional<std::string>* changed);

  StoreFile file_;
  Observable<AppSettings> settings_;
  AppSettings shared_;  // the settings as the file last held them, read or written
};

}  // namespace quor
