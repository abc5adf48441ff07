/*
 * Runs service commands as child processes and turns their output and exits into one state per
 * service. `start` spawns a command, records its pid and mark under the service's key and hands
 * the process to `pump`, whose batches come back through an `OutputInbox` to `append` and whose
 * end reaches `handleExit`. Both first ask `holds` whether that pid is still the recorded one.
 * State changes go through `set`, which drops repeats. A requested stop and the exit may finish in
 * either order, and `handleExit` and `stopEnded` settle between them which one reports `stopped`.
 */
#include "QuorProcess/ProcessManager.hpp"

#include <signal.h>

#include <algorithm>
#include <string_view>
#include <system_error>

#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/FileURL.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorProcess/FailureLine.hpp"
#include "QuorProcess/OutputInbox.hpp"
#include "QuorProcess/PortParser.hpp"

namespace quor {
namespace {

bool isPort(int value) { return value >= 1 && value <= 65535; }

}  // namespace

ProcessManager::ProcessManager(Seconds killTimeout)
    : killTimeout_(killTimeout), lifetime_(std::make_shared<ProcessManager*>(this)) {}

ProcessManager::~ProcessManager() {
  // Signals only, without waiting: the live groups, then what carries their marks, then the groups
  // whose leader has exited, which are no longer in `pids_`.
  for (const auto& [id, pid] : pids_) signalGroup(pid, SIGKILL);
  for (const auto& [id, mark] : marks_) ProcessMark::signalMarked(mark, SIGKILL);
  for (pid_t group : remains_) signalGroup(group, SIGKILL);
}

ServiceID ProcessManager::id(const ServiceTarget& target, const std::string& projectID) {
  return ServiceID{projectID, target.kind, withoutTrailingSlash(target.directory).string()};
}

std::string ProcessManager::defaultDockerStopCommand(const std::filesystem::path& folder) {
  // With `&&`, a failed `cd` keeps compose from running in some other folder.
  return "cd " + CommandBuilder::quote(withoutTrailingSlash(folder).string()) + " && docker compose stop";
}

void ProcessManager::start(const ServiceTarget& target, const std::string& projectID) {
  const ServiceID key = id(target, projectID);
  if (auto state = states().find(key); state != states().end() && state->second.isActive()) return;
  logs_.modify([&](Logs& logs) { logs[key].clear(); });
  stopRequested_.erase(key);
  userStopped_.erase(key);
  installSteps_.erase(key);
  crashedParts_.erase(key);
  directories_[key] = target.directory;
  // A configured port outside 1 to 65535 counts as none: 70000 is dropped, and the port is then
  // looked for in the output.
  if (target.port && isPort(*target.port)) fixedPorts_[key] = *target.port;
  else fixedPorts_.erase(key);

  std::error_code error;
  // With the error code passed in, an unreadable path gives false instead of throwing, and ends as
  // a failed state too.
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
  // Recorded before the state changes, so an observer of `starting` already finds the pid, and
  // before `pump`, whose tasks are dropped without it.
  pids_[key] = process.pid;
  marks_[key] = process.mark;
  set(key, ServiceState::starting());
  pump(process, key);
}

void ProcessManager::startInstall(const ServiceTarget& target, const std::string& projectID) {
  const ServiceID key = id(target, projectID);
  if (auto state = states().find(key); state != states().end() && state->second.isActive()) return;
  start(target, projectID);
  // Must follow `start`, which erases this mark and may set a fixed port. No output is missed in
  // between, since batches arrive as later tasks on this same thread.
  installSteps_.insert(key);
  fixedPorts_.erase(key);
  // When the folder was missing or the spawn failed, the state is `failed` already and stays so.
  if (states().at(key) == ServiceState::starting()) set(key, ServiceState::settingUp());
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
  // An equal state ends here, so output that changes nothing does not wake observers.
  if (auto current = states().find(id); current != states().end() && current->second == state) return;
  states_.modify([&](States& states) { states.insert_or_assign(id, std::move(state)); });
  if (onChange) onChange();
}

// At most one main-thread task per read of the process, one for the exit; both dropped once
// the process is not the service's current one, or the manager is gone.
void ProcessManager::pump(SpawnedProcess process, const ServiceID& id) {
  // The pointer inside does not own the manager, so a successful lock proves it alive only on the
  // main thread, where it is also destroyed.
  const std::weak_ptr<ProcessManager*> manager = lifetime_;
  const pid_t pid = process.pid;
  auto inbox = OutputInbox<LineBatch>::make([manager, id, pid](const LineBatch& lines) {
    if (auto self = manager.lock()) (*self)->append(lines, id, pid);
  });
  ProcessSpawner::pumpBatches(
      process, [inbox](LineBatch& lines) { inbox->add(lines); },
      [manager, id, pid, inbox](std::optional<int> code) {
        // The exit goes through the inbox so that the last lines are appended first; `handleExit`
        // erases the pid, and lines after it would be dropped.
        inbox->deliverWaitingThen([manager, id, pid, code] {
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
std::optional<ServiceState> ProcessManager::stateAfterOutput(const ServiceID& id, const LineBatch& lines) const {
  auto current = states().find(id);
  if (current == states().end() || !current->second.isActive()) return std::nullopt;
  if (installSteps_.contains(id)) return ServiceState::settingUp();
  if (auto fixed = fixedPorts_.find(id); fixed != fixedPorts_.end()) return ServiceState::running(fixed->second);
  // None means no change: the port found first stays, whatever later lines print.
  if (current->second.port()) return std::nullopt;
  std::optional<int> found;
  if (PortParser::mayHoldPort(lines.text()))
    lines.forEach([&found](std::string_view line) {
      if (found) return;
      found = PortParser::announcedPort(line);
    });
  // Without a port this still moves `starting` to `running`; a later batch that names 5173 then
  // gives `running` with 5173.
  return ServiceState::running(found);
}

// A crash is read once its lines are in the log, where the lines above it tell its cause.
std::optional<ServiceState> ProcessManager::stateAfterCrashes(const ServiceID& id, const LineBatch& lines,
                                                              std::optional<ServiceState> next) {
  const ServiceState& current = states().at(id);
  if (!current.isActive() || installSteps_.contains(id)) return next;
  CrashedParts& parts = crashedParts_[id];
  if (parts.mayChange(lines.text())) parts.read(logs().at(id), lines.size());
  // `next` is none once a port is known, so the port comes from the current state: a service
  // running on 3000 that crashes becomes `crashed` with 3000, and returns to `running` with 3000
  // when the crash text is gone.
  const std::optional<int> port = next ? next->port() : current.port();
  if (auto text = parts.text()) return ServiceState::crashed(std::move(*text), port);
  if (current.phase() == ServiceState::Phase::crashed) return next.value_or(ServiceState::running(port));
  return next;
}

void ProcessManager::append(const LineBatch& lines, const ServiceID& id, pid_t pid) {
  if (!holds(id, pid)) return;
  auto next = stateAfterOutput(id, lines);
  logs_.modify([&](Logs& logs) { logs[id].append(lines); });
  next = stateAfterCrashes(id, lines, std::move(next));
  if (next) set(id, *next);
}

void ProcessManager::handleExit(const ServiceID& id, pid_t pid, std::optional<int> code) {
  if (!holds(id, pid)) return;
  pids_.erase(id);
  crashedParts_.erase(id);
  auto mark = std::move(marks_[id]);
  marks_.erase(id);
  // Erasing gives 1 when a stop was asked for, and clears the request in the same step.
  const bool requested = stopRequested_.erase(id) > 0;
  // A requested stop escalates on its own; an exit by itself leaves the group to this.
  if (!requested) endRemains(pid, std::move(mark)).detach();
  // Code 1 after a requested stop is `stopped`, but `failed` when the process exits by itself.
  // Without a code the state is `failed` in both cases.
  if (code && (requested || *code == 0)) {
    // What the shell leaves behind may outlive it by the whole grace: the stop says when it is gone.
    if (!(requested && stopsUnderWay_.contains(pid))) set(id, ServiceState::stopped());
    return;
  }
  std::optional<std::string> line;
  if (auto log = logs().find(id); log != logs().end()) line = FailureLine::of(log->second);
  set(id, ServiceState::failed(exitText(code.value_or(unknownExitCode), line)));
}

std::string ProcessManager::exitText(int code, const std::optional<std::string>& line) {
  return "Exited with code " + std::to_string(code) + (line ? ": " + *line : "");
}

void ProcessManager::stopEnded(const ServiceID& id, pid_t pid) {
  stopsUnderWay_.erase(pid);
  // Not yet handled, the exit says `stopped` itself; a run started since has a state of its own.
  if (holds(id, pid)) return;
  // Only `stopping` gives way, so a `failed` that the exit has set is kept.
  if (auto current = states().find(id); current != states().end() && current->second == ServiceState::stopping())
    set(id, ServiceState::stopped());
}

Task<void> ProcessManager::endRemains(pid_t group, std::string mark) {
  const auto grace = std::chrono::duration_cast<std::chrono::milliseconds>(killTimeout_);
  auto marked = ProcessMark::endMarked(std::move(mark), grace);
  if (groupIsAlive(group)) {
    const std::weak_ptr<ProcessManager*> manager = lifetime_;
    // Listed while the grace runs, so the destructor can still kill the group.
    remains_.insert(group);
    co_await ProcessSpawner::terminateGroup(group, grace);
    // The manager may have gone during the wait, so from here on it is reached only through the
    // weak pointer; `group` and `grace` are the coroutine's own copies.
    if (auto self = manager.lock()) (*self)->remains_.erase(group);
  }
  co_await marked;
}

}  // namespace quor
