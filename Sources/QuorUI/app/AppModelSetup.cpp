// The first install of a project's dependencies before its first run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "QuorKit/Async.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/setup/InstallMarkerState.hpp"
#include "QuorCore/setup/InstallStep.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {
namespace {

// Uses the error_code form of exists, so a folder that can't be examined counts as absent instead
// of throwing in the middle of a setup.
std::set<std::filesystem::path> existing(const std::vector<std::filesystem::path>& folders) {
  std::set<std::filesystem::path> found;
  std::error_code error;
  for (const auto& folder : folders)
    if (std::filesystem::exists(folder, error)) found.insert(folder);
  return found;
}

// Keeps the folders that exist now but weren't in `before`. With A and B listed and only A there
// beforehand, a step that creates B gives just B, so an environment the user already had is never
// handed to removeFolders.
std::vector<std::filesystem::path> newlyMade(const std::vector<std::filesystem::path>& folders,
                                             const std::set<std::filesystem::path>& before) {
  std::vector<std::filesystem::path> made;
  for (const auto& folder : existing(folders))
    if (!before.contains(folder)) made.push_back(folder);
  return made;
}

// A Python environment a failed setup made would stand for the installed packages (the run
// command takes its python) and show as a change in the repository.
void removeFolders(const std::vector<std::filesystem::path>& folders) {
  for (const auto& folder : folders) {
    // A fresh error for each folder: one that can't be removed is reported on stderr and the loop
    // goes on to the next.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error) std::fprintf(stderr, "Brantic: could not remove %s: %s\n", folder.c_str(), error.message().c_str());
  }
}

}  // namespace

// Two reasons count: CommandBuilder finds the install missing, or an earlier setup with the same
// plan is on record as unfinished. The second catches an install that broke off after leaving
// enough behind to look complete.
bool AppModel::needsInstall(const ServiceTarget& target) {
  const auto& projectsFolder = currentSettings().scanRoot;
  if (CommandBuilder::needsInstall(target, projectsFolder)) return true;
  const auto plan = CommandBuilder::installPlan(target, projectsFolder);
  return plan && unfinishedSetups_.isUnfinished(*plan, CommandBuilder::installMarkers(target, projectsFolder));
}

// Only a session in its running phase counts; one that waits for confirmation or has failed
// doesn't hold up another project.
std::optional<std::string> AppModel::otherSetupRunning(const Project& project) const {
  const auto& current = setup.get();
  if (!current || current->phase.kind != SetupSession::Phase::Kind::running || current->project.id == project.id)
    return std::nullopt;
  return current->project.name;
}

bool AppModel::ownSetupIsRunning(const Project& project) const {
  const auto& current = setup.get();
  return current && current->phase.kind == SetupSession::Phase::Kind::running && current->project.id == project.id;
}

// Installs nothing itself: it stores the run request and lists the steps, and confirmInstall later
// takes the request up and resumes the run with the same kinds and device.
void AppModel::handOverToSetup(const Project& project, const std::set<ServiceKind>& kinds,
                               const std::optional<std::string>& flutterDevice,
                               const std::vector<ServiceTarget>& targets) {
  pendingInstall.set(PendingInstall{project, kinds, flutterDevice});
  std::vector<SetupStep> steps;
  std::set<CommandBuilder::InstallPlan> planned;
  for (const auto& target : targets) {
    if (!needsInstall(target)) continue;
    // Targets that share an install (members of one workspace) show it once, under the first.
    const auto plan = CommandBuilder::installPlan(target, currentSettings().scanRoot);
    // insert reports false for a plan already listed, so a single call both tests and records it.
    // A target without a plan gets no step.
    if (!plan || !planned.insert(*plan).second) continue;
    // installSteps builds its ids the same way and marks progress by them, so the two must stay in
    // step.
    steps.push_back(SetupStep{ProcessManager::id(target, project.id), SetupStep::describe(plan->command),
                              plan->command, SetupStep::Status::pending, plan->folder});
  }
  setup.set(SetupSession(project, std::move(steps)));
  showMainWindow();
}

// A copy of the target with the install command in place of its own and no port. An override is
// run from the target's directory: "npm ci" becomes cd, the quoted directory, then && npm ci, so
// it doesn't run if the cd fails.
ServiceTarget AppModel::installTarget(const ServiceTarget& target) const {
  ServiceTarget install = target;
  install.port = std::nullopt;
  const auto& override = installCommandOverride.get();
  install.command = override ? "cd " + CommandBuilder::quote(target.directory.string()) + " && " + *override
                             : CommandBuilder::installCommand(target, currentSettings().scanRoot);
  return install;
}

// Does nothing once the session is gone, which can happen while a step is awaited because
// cancelInstall clears it. Callers therefore needn't check before each change.
void AppModel::changeSetup(const std::function<void(SetupSession&)>& change) {
  if (setup.get()) setup.modify([&](std::optional<SetupSession>& session) { change(*session); });
}

Task<void> AppModel::confirmInstall() {
  if (!pendingInstall.get()) co_return;
  // Copied before the request is cleared. The copy lives in this coroutine's frame, which keeps
  // the reference given to installSteps valid across its awaits, and a second confirmation finds
  // no request and ends at once.
  PendingInstall pending = *pendingInstall.get();
  pendingInstall.set(std::nullopt);
  std::weak_ptr<int> alive = alive_;
  changeSetup([](SetupSession& session) { session.phase = SetupSession::Phase::running(); });
  auto installing = installSteps(pending);
  bool installed = co_await installing;
  // False covers a stopped and a failed step alike; installSteps has already closed the session or
  // left it showing the failure.
  if (alive.expired() || !installed) co_return;
  // Scanned again before the run so that it starts from the project as the install left it. If the
  // scan no longer lists the project, the one from the request is used.
  auto rescan = refresh();
  co_await rescan;
  if (alive.expired()) co_return;
  auto scanned = project(pending.project.id).value_or(pending.project);
  // Another project may have opened its own session during the scan; that one stays.
  if (setup.get() && setup.get()->project.id == pending.project.id) setup.set(std::nullopt);
  auto again = run(scanned, pending.kinds, pending.flutterDevice);
  co_await again;
}

// Runs each step in target order; true when every one finished cleanly.
Task<bool> AppModel::installSteps(const PendingInstall& pending) {
  std::weak_ptr<int> alive = alive_;
  std::set<CommandBuilder::InstallPlan> installed;
  for (const auto& target : setUpBefore(pending.project, targetsOf(pending.project, pending.kinds))) {
    const auto plan = CommandBuilder::installPlan(target, currentSettings().scanRoot);
    // needsInstall is asked again right before each step, since an earlier step may have met this
    // target's need too. The set skips a plan this run has already completed.
    if (!plan || !needsInstall(target) || installed.contains(*plan)) continue;
    // Until it has run to its end, the install is offered again, whatever it left behind.
    unfinishedSetups_.remember(*plan, std::nullopt);
    auto id = ProcessManager::id(target, pending.project.id);
    changeSetup([&](SetupSession& session) { session.mark(id, SetupStep::Status::running); });
    // While the id is in this set, statesForDisplay may show the service as running.
    installing_.insert(id);
    const auto environments = CommandBuilder::environmentFolders(target, currentSettings().scanRoot);
    // Must be read before the step starts; afterwards a folder the step made couldn't be told from
    // one that was there before.
    const auto madeBefore = existing(environments);
    auto step = runInstallStep(*processes_, installTarget(target), pending.project.id, id);
    auto outcome = co_await step;
    if (alive.expired()) co_return false;
    if (outcome.kind != InstallOutcome::Kind::done) {
      // Applies to a stop by the user as well as to a failure. The removal goes to a worker
      // because deleting a whole environment can take long.
      auto removing = onWorker([made = newlyMade(environments, madeBefore)] { removeFolders(made); });
      co_await removing;
      if (alive.expired()) co_return false;
      // Read after the removal, so the remembered marker state describes what is really left on
      // disk. It replaces the empty record made before the step.
      unfinishedSetups_.remember(
          *plan, InstallMarkerState::of(CommandBuilder::installMarkers(target, currentSettings().scanRoot)));
    }
    installing_.erase(id);
    if (outcome.kind == InstallOutcome::Kind::userStopped) {
      // A stop by the user closes the session, while a failure below keeps it open with the failed
      // step and its reason.
      setup.set(std::nullopt);
      co_return false;
    }
    if (outcome.kind == InstallOutcome::Kind::failed) {
      changeSetup([&](SetupSession& session) {
        session.mark(id, SetupStep::Status::failed);
        session.phase = SetupSession::Phase::failed(outcome.failure);
      });
      co_return false;
    }
    // Drops the record made before the step; needsInstall would otherwise still consult it.
    unfinishedSetups_.forget(*plan);
    installed.insert(*plan);
    changeSetup([&](SetupSession& session) { session.mark(id, SetupStep::Status::done); });
  }
  co_return true;
}

void AppModel::cancelInstall() {
  pendingInstall.set(std::nullopt);
  setup.set(std::nullopt);
}

// Steps run one after another, so the first one marked running is the current one. Between steps,
// before the start or after a failure there is none and the result is empty.
std::optional<std::string> AppModel::setupLastLine() const {
  const auto& current = setup.get();
  if (!current) return std::nullopt;
  auto step = std::ranges::find(current->steps, SetupStep::Status::running, &SetupStep::status);
  if (step == current->steps.end()) return std::nullopt;
  return lastLogLine(step->id);
}

// Looks the id up with find, so asking about a service without a log adds no entry.
std::optional<std::string> AppModel::lastLogLine(const ServiceID& id) const {
  auto log = processes_->logs().find(id);
  if (log == processes_->logs().end()) return std::nullopt;
  return log->second.lastShownLine();
}

}  // namespace quor
