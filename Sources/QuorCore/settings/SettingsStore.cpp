#include "QuorCore/settings/SettingsStore.hpp"

namespace quor {

SettingsStore::SettingsStore(std::filesystem::path fileURL, std::size_t cap)
    : file_(std::move(fileURL), cap), settings_(load(file_)) {}

AppSettings SettingsStore::load(StoreFile& file) {
  auto bytes = file.read();
  if (!bytes) return AppSettings::defaults();
  try {
    return AppSettings::decoded(*bytes);
  } catch (const SettingsDecodingError&) {
    // Starting from the defaults is what the user sees; their file still goes aside whole.
    file.markUnreadable();
    return AppSettings::defaults();
  }
}

void SettingsStore::save() { file_.write(settings_.get().encoded()); }

}  // namespace quor
