// Stopping services: polite first, by force after the grace, never blocking the main thread.
#include <signal.h>

#include "QuorKit/Async.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorProcess/ProcessManager.hpp"

namespace quor {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds pollInterval{20};
constexpr ProcessManager::Seconds dockerStopTimeout{60.0};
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
      auto stopContainers = onWorker([command = dockerStopCommand(folder->second)] {
        runShell(command, dockerStopTimeout);
      });
      co_await stopContainers;
    }
    if (manager.expired()) co_return;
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
// fails is ignored. At the time-out its group gets SIGTERM, then SIGKILL 2 s later.
void ProcessManager::runShell(const std::string& command, Seconds timeout) {
  SpawnRequest request;
  request.arguments = LoginShell::commandArguments(command);
  try {
    runCapturing(std::move(request), std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
  } catch (const std::exception&) {
  }
}

}  // namespace quor
