#include "QuorCore/settings/SettingsStore.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "QuorKit/MainThread.hpp"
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
      shared_(std::make_shared<const AppSettings>(settings_.get())) {}

SettingsStore::~SettingsStore() { file_.finishWrites(); }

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

// The copy is made here, on the main thread, where the settings change; the join and the write
// may happen on the file's own thread.
void SettingsStore::save() {
  file_.write([this, ours = std::make_shared<const AppSettings>(settings_.get()), shown = joinsShown_](
                  const std::optional<std::string>* changed) { return contents(*ours, shown, changed); });
  // A join made on this thread is shown before the save returns; one made on the file's thread
  // from the main loop.
  showJoins();
}

StoreFile::Contents SettingsStore::contents(const AppSettings& ours, std::uint64_t shown,
                                            const std::optional<std::string>* changed) {
  auto mine = withLaterJoins(ours, shown);
  std::shared_ptr<const AppSettings> base;
  {
    const std::lock_guard lock(joinsLock_);
    base = shared_;
  }
  bool clashed = false;
  std::shared_ptr<const AppSettings> written;
  if (changed != nullptr && *changed) {
    if (const auto theirs = decoded(**changed, file_)) {
      auto joined = merged(*base, mine, *theirs);
      clashed = joined.clashed;
      if (joined.settings != mine) {
        written = std::make_shared<const AppSettings>(std::move(joined.settings));
        keep({0, std::make_shared<const AppSettings>(std::move(mine)), written});
      }
    }
  }
  if (!written) written = std::make_shared<const AppSettings>(std::move(mine));
  return {written->encoded(), clashed, [this, written] {
            const std::lock_guard lock(joinsLock_);
            shared_ = written;
          }};
}

AppSettings SettingsStore::withLaterJoins(const AppSettings& ours, std::uint64_t shown) {
  std::vector<Join> later;
  {
    const std::lock_guard lock(joinsLock_);
    // Every copy from now on was taken after these were shown, and holds them.
    std::erase_if(joins_, [shown](const Join& join) { return join.number < shown; });
    later.assign(joins_.begin(), joins_.end());
  }
  AppSettings mine = ours;
  for (const auto& join : later) mine = merged(*join.from, mine, *join.joined).settings;
  return mine;
}

void SettingsStore::keep(Join join) {
  {
    const std::lock_guard lock(joinsLock_);
    join.number = joinsMade_++;
    joins_.push_back(std::move(join));
  }
  MainThread::post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) showJoins();
  });
}

// What the user changed here since the write's copy was taken stays over what the join made.
void SettingsStore::showJoins() {
  std::vector<Join> unshown;
  {
    const std::lock_guard lock(joinsLock_);
    for (const auto& join : joins_)
      if (join.number >= joinsShown_) unshown.push_back(join);
  }
  joinsShown_ += unshown.size();
  for (const auto& join : unshown) {
    const auto& current = settings_.get();
    settings_.set(current == *join.from ? *join.joined : merged(*join.from, current, *join.joined).settings);
  }
}

}  // namespace quor
