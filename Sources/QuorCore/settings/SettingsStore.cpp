#include "QuorCore/settings/SettingsStore.hpp"

#include <map>

#include "QuorKit/ThreeWayMerge.hpp"

namespace quor {
namespace {

std::map<std::string, nlohmann::ordered_json> byKey(const AppSettings& settings) {
  std::map<std::string, nlohmann::ordered_json> values;
  const auto json = settings.toJSON();
  for (const auto& [key, value] : json.items()) values.emplace(key, value);
  return values;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path fileURL, std::size_t cap)
    : file_(std::move(fileURL), cap),
      settings_(load(file_)),
      shared_(settings_.get()) {}

AppSettings SettingsStore::load(StoreFile& file) {
  const auto bytes = file.read();
  if (!bytes) return AppSettings::defaults();
  return decoded(*bytes, file).value_or(AppSettings::defaults());
}

std::optional<AppSettings> SettingsStore::decoded(const std::string& bytes, StoreFile& file) {
  try {
    return AppSettings::decoded(bytes);
  } catch (const SettingsDecodingError&) {
    // Starting from the defaults is what the user sees; their file still goes aside whole.
    file.markUnreadable();
    return std::nullopt;
  }
}

SettingsStore::Merged SettingsStore::merged(const AppSettings& base, const AppSettings& ours, const AppSettings& theirs) {
  const auto joined = ThreeWayMerge::mergedByKey(byKey(base), byKey(ours), byKey(theirs));
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : joined.values) json[key] = value;
  // Each side holds every required value, so the join does too.
  return {AppSettings::decoded(json.dump()), joined.clashed};
}

void SettingsStore::save() {
  file_.write([this](const std::optional<std::string>* changed) { return contents(changed); });
}

// Told before it is written, the joined value is what every view shows from then on.
StoreFile::Contents SettingsStore::contents(const std::optional<std::string>* changed) {
  bool clashed = false;
  if (changed != nullptr && *changed) {
    if (const auto theirs = decoded(**changed, file_)) {
      auto joined = merged(shared_, settings_.get(), *theirs);
      clashed = joined.clashed;
      settings_.set(std::move(joined.settings));
    }
  }
  const AppSettings written = settings_.get();
  return {written.encoded(), clashed, [this, written] { shared_ = written; }};
}

}  // namespace quor
