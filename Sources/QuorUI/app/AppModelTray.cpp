// The tray's lists, its quick git operations and the quick panel's key.
#include <algorithm>

#include "QuorCore/projects/OpenPort.hpp"
#include "QuorGit/GitError.hpp"
#include "QuorKit/Async.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {
namespace {

const char* progressWord(QuickGitAction action) {
  switch (action) {
    case QuickGitAction::fetch: return "Fetching";
    case QuickGitAction::pull: return "Pulling";
    case QuickGitAction::push: return "Pushing";
  }
  // Reached only by a value outside the enum, as the switch covers each case without a default.
  return "";
}

const char* doneWord(QuickGitAction action) {
  switch (action) {
    case QuickGitAction::fetch: return "Fetched";
    case QuickGitAction::pull: return "Pulled";
    case QuickGitAction::push: return "Pushed";
  }
  return "";
}

// An unknown value falls back to fast-forward only, the choice that neither makes a merge commit
// nor rewrites local ones.
PullStrategy strategyOf(PullPreference preference) {
  switch (preference) {
    case PullPreference::ffOnly: return PullStrategy::ffOnly;
    case PullPreference::merge: return PullStrategy::merge;
    case PullPreference::rebase: return PullStrategy::rebase;
  }
  return PullStrategy::ffOnly;
}

// The line break goes before each line but the first, so "a" and "b" give two lines with no
// trailing break.
std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

// The set removes duplicates and sorts: services on 8080, 3000 and 8080 give 3000, 8080. A running
// service without a port adds nothing.
std::vector<int> AppModel::runningPorts(const Project& project) const {
  std::set<int> ports;
  for (const auto& [id, state] : statesForDisplay())
    if (id.projectID == project.id && state.phase() == ServiceState::Phase::running && state.port())
      ports.insert(*state.port());
  return {ports.begin(), ports.end()};
}

std::optional<int> AppModel::openPort(const Project& project) const {
  return quor::openPort(statesForDisplay(), project.id);
}

bool AppModel::isGitBusy(const Project& project) const { return gitBusy.get().contains(project.id); }

// The repositories the last git summary found, else a walk off the main thread.
Task<std::vector<std::filesystem::path>> AppModel::repositoriesOf(Project project) {
  // A cached entry is returned even if it is an empty list; only a project missing from the last
  // summary is walked.
  if (auto cached = repositories_.find(project.id); cached != repositories_.end()) co_return cached->second;
  auto walking = onWorker([root = project.root] { return GitService::findRepos(root); });
  co_return co_await walking;
}

// Runs the action on the project's repositories one after another, then refreshes the badges and
// reports once for all of them. An empty report means the model went away during an await; nothing
// was shown for it.
Task<QuickGitReport> AppModel::quickGit(QuickGitAction action, Project project) {
  std::weak_ptr<int> alive = alive_;
  auto finding = repositoriesOf(project);
  auto repositories = co_await finding;
  if (alive.expired()) co_return QuickGitReport{};
  if (repositories.empty()) co_return report({false, project.name + " isn't a git repository."});
  // Checked after the search, with no await between this test and the insert below. Two calls that
  // searched at the same time therefore can't both go on.
  if (isGitBusy(project)) co_return report({false, project.name + " is still busy with git."});
  gitBusy.modify([&](auto& busy) { busy.insert(project.id); });
  statusMessage.set(StatusMessage::make(std::string(progressWord(action)) + " " + project.name + "…", false));
  std::vector<std::string> failures;
  for (const auto& repository : repositories) {
    if (alive.expired()) co_return QuickGitReport{};
    try {
      auto operation = runQuickGit(action, repository);
      co_await operation;
    } catch (const std::exception& error) {
      // A failing repository doesn't stop the others; its message is kept for the final report.
      // The folder name is added only when there are two or more, as in "shop (api): ...".
      auto label = project.name + (repositories.size() >= 2 ? " (" + repository.filename().string() + ")" : "");
      failures.push_back(label + ": " + error.what());
    }
  }
  if (alive.expired()) co_return QuickGitReport{};
  // Released before the badges are collected, so the project can take its next git action while
  // the summary is still being made. Failures were caught in the loop, so they reach this line
  // too.
  gitBusy.modify([&](auto& busy) { busy.erase(project.id); });
  auto badges = refreshGitBadges();
  co_await badges;
  if (alive.expired()) co_return QuickGitReport{};
  if (!failures.empty()) co_return report({false, joinedLines(failures)});
  auto count = repositories.size() >= 2 ? " (" + std::to_string(repositories.size()) + " repositories)" : "";
  co_return report({true, std::string(doneWord(action)) + " " + project.name + count + "."});
}

// Not a coroutine itself: it hands on the task of the git service, which quickGit awaits inside
// its try. The pull strategy is read from the settings for each repository, so a change between
// two pulls applies to the second.
Task<void> AppModel::runQuickGit(QuickGitAction action, std::filesystem::path repository) {
  switch (action) {
    case QuickGitAction::fetch: return git_.fetch(std::move(repository));
    case QuickGitAction::pull: return git_.pull(std::move(repository), strategyOf(currentSettings().defaultPullStrategy));
    case QuickGitAction::push: break;
  }
  return git_.push(std::move(repository));
}

// Shows the outcome as the status message, starts a timer that clears it after reportLifetime, and
// returns the outcome unchanged so callers can co_return it directly.
QuickGitReport AppModel::report(QuickGitReport outcome) {
  auto message = StatusMessage::make(outcome.message, !outcome.success);
  statusMessage.set(message);
  // The lambda captures nothing on purpose: it is a temporary that is gone before the wait ends,
  // and captures would go with it. Parameters are copied into the coroutine's frame and outlive
  // it. `alive` is tested before the model pointer is used.
  [](std::weak_ptr<int> alive, AppModel* model, std::string id) -> Task<void> {
    auto waiting = sleepFor(reportLifetime);
    co_await waiting;
    // Only this report's own message goes; a newer one stays.
    if (!alive.expired() && model->statusMessage.get() && model->statusMessage.get()->id == id)
      model->statusMessage.set(std::nullopt);
  }(alive_, this, message.id).detach();
  return outcome;
}

void AppModel::dismissStatusMessage() { statusMessage.set(std::nullopt); }

// Empty when no handler is installed. Otherwise it tells whether the key is held now; switching
// off also gives false, so a refusal is recorded only when the key was asked for and not obtained.
std::optional<bool> AppModel::switchQuickPanelShortcut(bool enabled) {
  const auto& apply = applyQuickPanelShortcut.get();
  if (!apply) return std::nullopt;
  const bool taken = apply(enabled);
  quickPanelShortcutRefused.set(enabled && !taken);
  return taken;
}

// Tries again only after a refusal and while the setting is still on; switchQuickPanelShortcut
// then updates the refused flag.
void AppModel::retakeQuickPanelShortcut() {
  // Only a grab is worth asking for again: a desktop that refused to keep the key would ask the
  // user once more each time.
  if (quickPanelReach.get().key == QuickPanelReach::Key::grabbed && quickPanelShortcutRefused.get() &&
      currentSettings().quickPanelShortcutEnabled)
    switchQuickPanelShortcut(true);
}

}  // namespace quor
