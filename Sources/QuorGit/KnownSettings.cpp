#include "QuorGit/KnownSettings.hpp"

namespace quor {

// Never destroyed: a read still running on a worker when the process exits goes on using it.
KnownSettings& KnownSettings::shared() {
  static auto* settings = new KnownSettings;
  return *settings;
}

std::string KnownSettings::key(const GitRunner& runner, const std::filesystem::path& repository) {
  // Fields end with a NUL, which no path or environment entry holds.
  std::string key = runner.executable().native() + '\0';
  for (const auto& [name, value] : runner.extraEnvironment()) key.append(name).append(1, '=').append(value).append(1, '\0');
  return key + '\0' + repository.native();
}

std::optional<std::string> KnownSettings::filterListing(const GitRunner& runner, const std::filesystem::path& repository,
                                                        const SettingsMark& mark) const {
  const std::lock_guard lock(mutex_);
  const auto found = known_.find(key(runner, repository));
  if (found == known_.end() || !(found->second.mark == mark)) return std::nullopt;
  return found->second.filterListing;
}

void KnownSettings::keep(const GitRunner& runner, const std::filesystem::path& repository, SettingsMark mark,
                         std::string filterListing) {
  if (!mark.settled) return;
  const std::lock_guard lock(mutex_);
  if (known_.size() >= capacity) known_.clear();
  known_.insert_or_assign(key(runner, repository), Known{std::move(mark), std::move(filterListing)});
}

}  // namespace quor
