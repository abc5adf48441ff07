// Running and stopping projects.
#include <chrono>

#include "QuorKit/LoginShell.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorCore/devices/DeviceParsers.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/projects/ProjectScanner.hpp"
#include "QuorCore/projects/WorkspaceScript.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {

std::vector<RunAction> AppModel::availableActions(const Project& project) const { return quor::availableActions(project); }

std::vector<ServiceTarget> AppModel::targetsOf(const Project& project, const std::set<ServiceKind>& kinds) const {
  std::vector<ServiceTarget> targets;
  for (const auto& target : project.targets)
    if (kinds.contains(target.kind)) targets.push_back(target);
  return WorkspaceScript::startedOnce(std::move(targets), currentSettings().scanRoot);
}

std::vector<ServiceTarget> AppModel::setUpBefore(const Project& project, const std::vector<ServiceTarget>& started) const {
  return WorkspaceScript::setUpBefore(started, project.targets, currentSettings().scanRoot);
}

// The whole decision runs in one turn of the main loop, so the install test, the setup check
// and the starts see one state.
Task<void> AppModel::run(Project project, std::set<ServiceKind> kinds, std::optional<std::string> flutterDevice) {
  // The copy a view kept may predate the last scan, which read the folders as a setup left
  // them (a Python environment, say): its commands are the ones to run.
  if (auto scanned = this->project(project.id)) project = std::move(*scanned);
  // What was installed since that scan (by hand, in a terminal) changes the commands too.
  const ProjectScanner scanner(ProjectScanner::defaultSkips(), overrides_);
  auto targets = targetsOf(project, kinds);
  for (auto& target : targets) target = scanner.redetected(target, currentSettings().scanRoot);
  const auto prepared = setUpBefore(project, targets);
  if (std::ranges::any_of(prepared, [this](const ServiceTarget& target) { return needsInstall(target); })) {
    if (auto other = otherSetupRunning(project)) {
      statusMessage.set(StatusMessage::make("Finish setting up " + *other + " first.", true));
    } else if (ownSetupIsRunning(project)) {
      // A second hand-over would start a second install loop on the same services.
      showMainWindow();
    } else {
      handOverToSetup(project, kinds, flutterDevice, prepared);
    }
    co_return;
  }
  settings_->settings().modify([&](AppSettings& settings) {
    settings.lastRun = LastRun{project.id, std::string(rawValue(runActionFrom(kinds)))};
  });
  settings_->save();
  startTargets(project, targets, flutterDevice);
  publishSnapshot();
}

void AppModel::startTargets(const Project& project, const std::vector<ServiceTarget>& targets,
                            const std::optional<std::string>& flutterDevice) {
  for (auto target : targets) {
    // An override command that does not change folder first is the user's own line: kept.
    if (target.kind == ServiceKind::flutter && flutterDevice && target.command.starts_with("cd "))
      target.command = CommandBuilder::command(ServiceKind::flutter, target.directory, std::nullopt, flutterDevice);
    processes_->start(target, project.id);
  }
}

Task<void> AppModel::stop(Project project) {
  std::weak_ptr<int> alive = alive_;
  std::vector<ServiceID> ids;
  for (const auto& [id, state] : processes_->states())
    if (id.projectID == project.id) ids.push_back(id);
  for (const auto& id : ids) {
    if (!processes_->isActive(id)) continue;
    auto stopping = processes_->stop(id);
    co_await stopping;
    if (alive.expired()) co_return;
  }
  publishSnapshot();
}

Task<void> AppModel::stopAllServices() {
  std::weak_ptr<int> alive = alive_;
  auto stopping = processes_->stopAll();
  co_await stopping;
  if (!alive.expired()) publishSnapshot();
}

Task<void> AppModel::endStrays() {
  std::weak_ptr<int> alive = alive_;
  const auto grace = std::chrono::duration_cast<std::chrono::milliseconds>(processes_->killTimeout());
  auto ending = ProcessMark::endStrays(grace);
  const int ended = co_await ending;
  if (alive.expired() || ended == 0) co_return;
  const std::string services = ended == 1 ? "1 service" : std::to_string(ended) + " services";
  statusMessage.set(StatusMessage::make("Stopped " + services + " left running by an earlier Brantic.", false));
}

Task<std::vector<FlutterDevice>> AppModel::flutterDevices() {
  auto listing = devices_->shell().output(LoginShell::commandArguments("flutter devices --machine"));
  auto output = co_await listing;
  co_return output ? parseFlutterDevices(*output) : std::vector<FlutterDevice>{};
}

std::vector<FlutterDevice> AppModel::parseFlutterDevices(const std::string& output) {
  return DeviceParsers::flutterDevices(output);
}

}  // namespace quor
