#pragma once
#include <filesystem>

#include "QuorKit/Observable.hpp"
#include "QuorKit/StoreFile.hpp"
#include "QuorCore/settings/AppSettings.hpp"

namespace quor {

// Holds the user's settings, loaded once from settings.json at creation; there is always a
// complete record (the defaults when the file is missing or does not decode). Changes live in
// memory until `save()`. Assigning an equal whole value notifies nobody; a change made in place
// (`settings().modify(...)`) always notifies. A file that did not decode is kept aside as
// `settings.json.unreadable-<time>` before the first save replaces it. Main thread only.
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
  // The file, when it was not read whole and has not gone aside yet; loading leaves it in place.
  std::optional<std::filesystem::path> unreadableFile() const { return file_.unreadableFile(); }

 private:
  static AppSettings load(StoreFile& file);

  StoreFile file_;
  Observable<AppSettings> settings_;
};

}  // namespace quor
