#include "QuorCore/settings/SettingsStore.hpp"

#include <algorithm>
#include <vector>

#include "QuorKit/FileURL.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/ThreeWayMerge.hpp"
#include "QuorCore/projects/Project.hpp"

namespace quor {
namespace {

// A few settings are written in another form than they are held: they are compared in that
// form, so that two values the file cannot tell apart never count as a change.
std::string storedScanRoot(const AppSettings& settings) { return fileURLString(settings.scanRoot); }

std::vector<std::string> storedPins(const AppSettings& settings) {
  std::vector<std::string> pins;
  pins.reserve(settings.pinnedProjectIDs.size());
  for (const auto& id : settings.pinnedProjectIDs) pins.push_back(storedProjectID(id));
  return pins;
}

std::optional<LastRun> storedLastRun(const AppSettings& settings) {
  if (!settings.lastRun) return std::nullopt;
  return LastRun{storedProjectID(settings.lastRun->projectID), settings.lastRun->action};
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

// Setting by setting, as `ThreeWayMerge` joins the keys of a file: each is compared where it
// stands, and only the side taken is copied, so a list of a million entries another program left
// costs a comparison and at most one copy.
SettingsStore::Merged SettingsStore::merged(const AppSettings& base, const AppSettings& ours, const AppSettings& theirs) {
  Merged joined{ours, false};
  const auto join = [&](auto field, const auto& stored) {
    const auto chosen = ThreeWayMerge::pick(stored(base), stored(ours), stored(theirs));
    joined.clashed = joined.clashed || chosen.clashed;
    if (chosen.side == ThreeWayMerge::Side::theirs) joined.settings.*field = theirs.*field;
  };
  const auto plain = [&](auto field) {
    join(field, [field](const AppSettings& settings) -> const auto& { return settings.*field; });
  };
  plain(&AppSettings::displayName);
  join(&AppSettings::scanRoot, storedScanRoot);
  plain(&AppSettings::showDockIcon);
  join(&AppSettings::pinnedProjectIDs, storedPins);
  plain(&AppSettings::appearance);
  plain(&AppSettings::theme);
  plain(&AppSettings::viewMode);
  plain(&AppSettings::dismissedCTAs);
  plain(&AppSettings::avatarColorHex);
  plain(&AppSettings::avatarPhotoPath);
  join(&AppSettings::lastRun, storedLastRun);
  plain(&AppSettings::defaultBranch);
  plain(&AppSettings::defaultPullStrategy);
  plain(&AppSettings::widgetsConfirmed);
  plain(&AppSettings::onboardingCompleted);
  plain(&AppSettings::notificationsEnabled);
  plain(&AppSettings::notifyReady);
  plain(&AppSettings::notifyCrash);
  plain(&AppSettings::notifyAdded);
  plain(&AppSettings::notifyOnlyInBackground);
  plain(&AppSettings::notifyAgents);
  plain(&AppSettings::defaultAgent);
  plain(&AppSettings::agentAutonomy);
  plain(&AppSettings::customAgentCommand);
  plain(&AppSettings::quickPanelShortcutEnabled);
  return joined;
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
