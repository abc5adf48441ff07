// The user's global git identity and default branch.
#include "QuorGit/BranchName.hpp"
#include "QuorGit/ProjectCreator.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {
namespace {

// Reads and writes the global git identity and default branch, and keeps the app's own record in
// step with git. Saving writes to git first and touches app state only after that succeeded.
// Coroutines that use the model after an await hold a weak pointer to alive_ and test it first,
// since the model may be gone by then.
constexpr const char* defaultBranchKey = "init.defaultBranch";
constexpr const char* credentialHelperKey = "credential.helper";

// A name git takes for a new repository's first branch: one that git refuses ("my branch", "-x")
// would fail every project created with it, far from where it was set.
bool isAcceptableBranch(const std::string& name) { return !BranchName::problem(name); }

}  // namespace

// A failed identity reading counts as an incomplete identity and does not stop the branch reading.
Task<void> AppModel::refreshGitIdentity() {
  std::weak_ptr<int> alive = alive_;
  GitService git = git_;
  bool complete = false;
  try {
    auto reading = git.identity(AppSettings::realHome(), GitScope::global);
    auto identity = co_await reading;
    complete = identity.name && identity.email;
  } catch (...) {
  }
  if (alive.expired()) co_return;
  gitIdentitySet.set(complete);
  auto branchReading = git.globalConfigValue(defaultBranchKey);
  auto branch = co_await branchReading;
  // alive is tested first because the later tests read the model. An unset, unchanged or
  // unacceptable branch leaves the settings as they are.
  if (alive.expired() || !branch || *branch == currentSettings().defaultBranch || !isAcceptableBranch(*branch))
    co_return;
  settings_->settings().modify([&](AppSettings& settings) { settings.defaultBranch = *branch; });
  settings_->save();
}

// Uses its own copy of the git service and no member after an await, so it needs no alive test. If
// the identity cannot be read, name and email stay unset and the other values are still loaded.
Task<GitSettingsSnapshot> AppModel::loadGitSettings() {
  GitService git = git_;
  GitSettingsSnapshot snapshot;
  try {
    auto reading = git.identity(AppSettings::realHome(), GitScope::global);
    auto identity = co_await reading;
    snapshot.name = identity.name;
    snapshot.email = identity.email;
  } catch (...) {
  }
  auto branchReading = git.globalConfigValue(defaultBranchKey);
  snapshot.defaultBranch = co_await branchReading;
  auto helperReading = git.effectiveConfigValue(credentialHelperKey);
  snapshot.credentialHelper = co_await helperReading;
  co_return snapshot;
}

Task<void> AppModel::saveGitIdentity(std::string name, std::string email) {
  std::weak_ptr<int> alive = alive_;
  GitIdentity identity{name, email};
  auto writing = git_.setIdentity(identity, AppSettings::realHome(), GitScope::global);
  co_await writing;
  if (alive.expired()) co_return;
  // Reads the identity back from git instead of assuming the result. A failed write throws before
  // this point, so gitIdentitySet keeps its value.
  auto refreshing = refreshGitIdentity();
  co_await refreshing;
}

Task<void> AppModel::saveDefaultBranch(std::string name) {
  std::weak_ptr<int> alive = alive_;
  std::string trimmed(trimmingWhitespace(name));
  // Checked before anything is written: " main " is stored as "main", while "my branch" throws and
  // changes neither git nor the settings.
  if (!isAcceptableBranch(trimmed)) throw ProjectCreationError::invalidBranch();
  auto writing = git_.setGlobalConfig(defaultBranchKey, trimmed);
  co_await writing;
  if (alive.expired()) co_return;
  settings_->settings().modify([&](AppSettings& settings) { settings.defaultBranch = trimmed; });
  settings_->save();
}

}  // namespace quor
