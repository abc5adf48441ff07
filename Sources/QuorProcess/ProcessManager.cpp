#include "QuorProcess/ProcessManager.hpp"

#include <signal.h>

#include <algorithm>
#include <system_error>

#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/FileURL.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorProcess/PortParser.hpp"

namespace quor {
namespace {

bool isPort(int value) { return value >= 1 && value <= 65535; }

}  // namespace

ProcessManager::ProcessManager(Seconds killTimeout)
    : killTimeout_(killTimeout), lifetime_(std::make_shared<ProcessManager*>(this)) {}

ProcessManager::~ProcessManager() {
  for (const auto& [id, pid] : pids_) signalGroup(pid, SIGKILL);
  for (pid_t group : remains_) signalGroup(group, SIGKILL);
}

ServiceID ProcessManager::id(const ServiceTarget& target, const std::string& projectID) {
  return ServiceID{projectID, target.kind, withoutTrailingSlash(target.directory).string()};
}

std::string ProcessManager::defaultDockerStopCommand(const std::filesystem::path& folder) {
  return "cd " + CommandBuilder::quote(withoutTrailingSlash(folder).string()) + " && docker compose stop";
}

void ProcessManager::start(const ServiceTarget& target, const std::string& projectID) {
  const ServiceID key = id(target, projectID);
  if (auto state = states().find(key); state != states().end() && state->second.isActive()) return;
  logs_.modify([&](Logs& logs) { logs[key].clear(); });
  stopRequested_.erase(key);
  userStopped_.erase(key);
  directories_[key] = target.directory;
  if (target.port && isPort(*target.port)) fixedPorts_[key] = *target.port;
  else fixedPorts_.erase(key);

  std::error_code error;
  if (!std::filesystem::is_directory(target.directory, error)) {
    set(key, ServiceState::failed("Folder not found: " + key.directory));
    return;
  }
  SpawnedProcess process;
  try {
    process = ProcessSpawner::spawn(target.command, target.directory);
  } catch (const std::system_error& failure) {
    set(key, ServiceState::failed("Could not start: " + failure.code().message()));
    return;
  }
  pids_[key] = process.pid;
  set(key, ServiceState::starting());
  pump(process, key);
}

int ProcessManager::runningCount() const {
  return static_cast<int>(std::ranges::count_if(states(), [](const auto& entry) { return entry.second.isActive(); }));
}

bool ProcessManager::wasUserStopped(const ServiceID& id) const { return userStopped_.contains(id); }

bool ProcessManager::isActive(const ServiceID& id) const {
  auto found = states().find(id);
  return found != states().end() && found->second.isActive();
}

std::optional<std::string> ProcessManager::failure(const ServiceID& id) const {
  auto found = states().find(id);
  if (found == states().end() || found->second.phase() != ServiceState::Phase::failed) return std::nullopt;
  return found->second.message();
}

void ProcessManager::set(const ServiceID& id, ServiceState state) {
  if (auto current = states().find(id); current != states().end() && current->second == state) return;
  states_.modify([&](States& states) { states.insert_or_assign(id, std::move(state)); });
  if (onChange) onChange();
}

// One main-thread task per read of the process, one for the exit; both dropped once the
// process is not the service's current one, or the manager is gone.
void ProcessManager::pump(SpawnedProcess process, const ServiceID& id) {
  const std::weak_ptr<ProcessManager*> manager = lifetime_;
  const pid_t pid = process.pid;
  ProcessSpawner::pump(
      process,
      [manager, id, pid](std::vector<std::string> lines) {
        MainThread::post([manager, id, pid, lines = std::move(lines)]() mutable {
          if (auto self = manager.lock()) (*self)->append(std::move(lines), id, pid);
        });
      },
      [manager, id, pid](std::optional<int> code) {
        MainThread::post([manager, id, pid, code] {
          if (auto self = manager.lock()) (*self)->handleExit(id, pid, code);
        });
      });
}

bool ProcessManager::holds(const ServiceID& id, pid_t pid) const {
  auto found = pids_.find(id);
  return found != pids_.end() && found->second == pid;
}

// A service leaves `starting` with its first output; detection looks only at the new lines and
// only while no port is known, and a configured port wins over any printed one.
std::optional<ServiceState> ProcessManager::stateAfterOutput(const ServiceID& id,
                                                            const std::vector<std::string>& lines) const {
  auto current = states().find(id);
  if (current == states().end() || !current->second.isActive()) return std::nullopt;
  if (auto fixed = fixedPorts_.find(id); fixed != fixedPorts_.end()) return ServiceState::running(fixed->second);
  if (current->second.port()) return std::nullopt;
  for (const auto& line : lines)
    if (auto port = PortParser::port(line)) return ServiceState::running(port);
  return ServiceState::running();
}

void ProcessManager::append(std::vector<std::string> lines, const ServiceID& id, pid_t pid) {
  if (!holds(id, pid)) return;
  const auto next = stateAfterOutput(id, lines);
  logs_.modify([&](Logs& logs) { logs[id].append(std::move(lines)); });
  if (next) set(id, *next);
}

void ProcessManager::handleExit(const ServiceID& id, pid_t pid, std::optional<int> code) {
  if (!holds(id, pid)) return;
  pids_.erase(id);
  const bool requested = stopRequested_.erase(id) > 0;
  // A requested stop escalates on its own; an exit by itself leaves the group to this.
  if (!requested && groupIsAlive(pid)) endRemains(pid).detach();
  if (code && (requested || *code == 0)) {
    set(id, ServiceState::stopped());
    return;
  }
  std::string message = "Exited with code " + std::to_string(code.value_or(unknownExitCode));
  if (auto log = logs().find(id); log != logs().end())
    if (auto line = log->second.lastNonBlankLine()) message += ": " + *line;
  set(id, ServiceState::failed(std::move(message)));
}

Task<void> ProcessManager::endRemains(pid_t group) {
  const std::weak_ptr<ProcessManager*> manager = lifetime_;
  remains_.insert(group);
  const auto grace = std::chrono::duration_cast<std::chrono::milliseconds>(killTimeout_);
  co_await ProcessSpawner::terminateGroup(group, grace);
  if (auto self = manager.lock()) (*self)->remains_.erase(group);
}

}  // namespace quor
