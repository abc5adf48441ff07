#include "QuorCore/settings/SettingsStore.hpp"

namespace quor {

SettingsStore::SettingsStore(std::filesystem::path fileURL, std::size_t cap)
    : file_(std::move(fileURL), cap), settings_(load(file_)) {}

AppSettings SettingsStore::load(StoreFile& file) {
  auto bytes = file.read();
  if (!bytes) return AppSettings::defaults();
  try {
    bool dropsSomething = false;
    auto settings = AppSettings::decoded(*bytes, &dropsSomething);
    // What this version cannot keep (a newer version's values, keys it does not know) would be
    // lost at the first write: the file goes aside whole before it, as an unreadable one does.
    if (dropsSomething) file.markUnreadable();
    return settings;
  } catch (const SettingsDecodingError&) {
    // Starting from the defaults is what the user sees; their file still goes aside whole.
    file.markUnreadable();
    return AppSettings::defaults();
  }
}

void SettingsStore::save() { file_.write(settings_.get().encoded()); }

}  // namespace quor
