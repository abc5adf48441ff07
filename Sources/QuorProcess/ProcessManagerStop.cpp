// Stopping services: polite first, by force after the grace, never blocking the main thread.
#include <signal.h>

#include <cstdio>
#include <thread>

#include "QuorKit/Async.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorKit/PlainNumber.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorProcess/ProcessManager.hpp"

namespace quor {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds pollInterval{20};
constexpr ProcessManager::Seconds killWait{2.0};

}  // namespace

Task<void> ProcessManager::stop(ServiceID id) {
  const auto found = pids_.find(id);
  if (found == pids_.end()) co_return;
  const pid_t pid = found->second;
  const std::weak_ptr<ProcessManager*> manager = lifetime_;
  stopRequested_.insert(id);
  userStopped_.insert(id);
  stopsUnderWay_.insert(pid);
  set(id, ServiceState::stopping());
  signalGroup(pid, SIGTERM);
  // Beside the group, on a worker: what the service started outside it.
  auto marked = ProcessMark::endMarked(marks_[id], std::chrono::duration_cast<std::chrono::milliseconds>(killTimeout_));

  if (id.kind == ServiceKind::docker && dockerStopCommand) {
    if (auto folder = directories_.find(id); folder != directories_.end()) {
      // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
      auto stopContainers = onWorker([command = dockerStopCommand(folder->second), bound = killTimeout_] {
        return runShell(command, bound);
      });
      const bool ended = co_await stopContainers;
      if (manager.expired()) co_return;
      if (!ended) sayContainerStopCut(id);
    }
  }
  // Done once the exit has been handled and nothing of the group is left. The loops are written
  // out here: a cancelled sleep changes nothing, the tests decide.
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(killTimeout_);
  bool ended = false;
  for (;;) {
    if (manager.expired()) co_return;
    if (Clock::now() >= deadline) break;
    ended = !holds(id, pid) && !groupIsAlive(pid);
    if (ended) break;
    co_await sleepFor(pollInterval);
  }
  if (!ended) {
    signalGroup(pid, SIGKILL);
    deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(killWait);
    while (!manager.expired() && (holds(id, pid) || groupIsAlive(pid)) && Clock::now() < deadline)
      co_await sleepFor(pollInterval);
  }
  co_await marked;
  if (!manager.expired()) stopEnded(id, pid);
}

// Every service gets its SIGTERM at once and its grace runs beside the others': quitting with
// several services that ignore SIGTERM takes one grace, not one each.
Task<void> ProcessManager::stopAll() {
  std::vector<ServiceID> live;
  for (const auto& [id, pid] : pids_) live.push_back(id);
  std::vector<Task<void>> stopping;
  for (const auto& id : live) stopping.push_back(stop(id));
  for (auto& each : stopping) co_await each;
}

// Blocking, on a worker. Output and status are of no interest; a command that cannot start or
// fails is ignored. Past `timeout` its group gets SIGTERM, then SIGKILL 2 s later, and the call
// returns once the group is gone (or a while after the kill): false then.
bool ProcessManager::runShell(const std::string& command, Seconds timeout) {
  SpawnRequest request;
  request.arguments = LoginShell::commandArguments(command);
  try {
    const auto run = runCapturing(std::move(request), std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
    if (!run.timedOut) return true;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(killWait);
    while (groupIsAlive(run.group) && Clock::now() < deadline) std::this_thread::sleep_for(pollInterval);
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

// The stop of a Docker service waits on `docker compose stop` only as long as on a service's
// SIGTERM; said where the service's output is, and where Brantic's is, as a quit may be under
// way: containers may still be stopping.
void ProcessManager::sayContainerStopCut(const ServiceID& id) {
  const std::string line = "“docker compose stop” did not end within " + plainNumber(killTimeout_.count(), 3) +
                           " s: Brantic ended it.";
  std::fprintf(stderr, "Brantic: %s (%s)\n", line.c_str(), id.directory.c_str());
  logs_.modify([&](Logs& logs) { logs[id].append(std::vector<std::string>{line}); });
}

}  // namespace quor
