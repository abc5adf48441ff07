#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QuorKit/Observable.hpp"
#include "QuorKit/Task.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorCore/projects/ServiceState.hpp"
#include "QuorCore/setup/InstallStep.hpp"
#include "QuorProcess/CrashedParts.hpp"
#include "QuorProcess/ProcessSpawner.hpp"
#include "QuorProcess/ServiceLog.hpp"

namespace quor {

// Owns every development service the user runs: starts its command in a process group of its
// own, keeps its bounded log, finds the port it announces and the parts of it that crash while
// it runs on (`CrashedParts`), tracks its state from the start to the exit, and stops it with its
// whole group. Lives on the main thread: every field changes
// there, observers are told there, and each process's reader and waiter reach it only through
// posted tasks that are dropped when their process is no longer the service's current one.
class ProcessManager final : public InstallServices {
 public:
  using Seconds = std::chrono::duration<double>;
  using States = std::map<ServiceID, ServiceState>;
  using Logs = std::map<ServiceID, ServiceLog>;

  static constexpr std::size_t maxLogLines = ServiceLog::maxLines;
  // The exit code reported when waiting for the process failed: never read as a clean exit.
  static constexpr int unknownExitCode = -1;

  // What an exit says of itself: "Exited with code 1", then ": " and the line quoted, if any.
  static std::string exitText(int code, const std::optional<std::string>& line);

  // `killTimeout`: the grace between SIGTERM and SIGKILL when a service is stopped.
  explicit ProcessManager(Seconds killTimeout);
  // A manager that goes away takes its live process groups (and what carries their marks) with
  // it, and what is left of the groups of services that have already exited.
  ~ProcessManager() override;
  ProcessManager(const ProcessManager&) = delete;
  ProcessManager& operator=(const ProcessManager&) = delete;

  // The key of a target's service: the project id, the kind and the folder's path.
  static ServiceID id(const ServiceTarget& target, const std::string& projectID);
  // "cd '<folder>' && docker compose stop".
  static std::string defaultDockerStopCommand(const std::filesystem::path& folder);

  // Every service started so far (an entry is never removed) and their logs (emptied at each
  // start, kept after the exit); each signal fires on the main thread after a change.
  const States& states() const { return states_.get(); }
  const Logs& logs() const { return logs_.get(); }
  sigc::signal<void()>& signalStatesChanged() { return states_.signalChanged(); }
  sigc::signal<void()>& signalLogsChanged() { return logs_.signalChanged(); }

  // Called on the main thread after each real change of a state, seeing the new states.
  std::function<void()> onChange;
  // Builds the command that stops the containers of a Docker service in a folder.
  std::function<std::string(const std::filesystem::path& folder)> dockerStopCommand = defaultDockerStopCommand;

  Seconds killTimeout() const { return killTimeout_; }

  // Starts the target's command unchanged in its folder, unless the service is already
  // starting or running. Returns at once; the outcome arrives through `states`.
  void start(const ServiceTarget& target, const std::string& projectID) override;
  void startInstall(const ServiceTarget& target, const std::string& projectID) override;

  // Services that are starting or running.
  int runningCount() const;
  bool wasUserStopped(const ServiceID& id) const override;
  // Starting or running.
  bool isActive(const ServiceID& id) const override;
  // The text of a failed state; none in any other state.
  std::optional<std::string> failure(const ServiceID& id) const override;

  // Ends the service's whole group: SIGTERM, for Docker `docker compose stop` (at most
  // `killTimeout`, as long as a SIGTERM is given: then its own group is ended and the log and
  // standard error say so), then polls every 20 ms until the exit has been handled and the
  // group is gone, SIGKILL after `killTimeout`, and up to 2 s more for the exit. What the service started outside its group
  // (a daemon) ends beside it, by its process mark. The state turns `stopping` at once, and
  // `stopped` once the exit has been handled and nothing of the group or under the mark is
  // left. Does nothing for a service without a live process.
  Task<void> stop(ServiceID id);
  // Stops every service that has a live process now, all at once: their graces run side by side.
  Task<void> stopAll();

 private:
  void set(const ServiceID& id, ServiceState state);
  void pump(SpawnedProcess process, const ServiceID& id);
  void append(const LineBatch& lines, const ServiceID& id, pid_t pid);
  void handleExit(const ServiceID& id, pid_t pid, std::optional<int> code);
  // The stop of the run led by `pid` has ended what it could.
  void stopEnded(const ServiceID& id, pid_t pid);
  // What a service's shell left running when it exited by itself, in its group or elsewhere
  // under its mark: SIGTERM, then SIGKILL after `killTimeout`, so nothing of it outlives the run.
  Task<void> endRemains(pid_t group, std::string mark);
  std::optional<ServiceState> stateAfterOutput(const ServiceID& id, const LineBatch& lines) const;
  // `next` (the state the output leads to, none for no change) as the crashes the service's
  // newest lines tell of, or their end, change it.
  std::optional<ServiceState> stateAfterCrashes(const ServiceID& id, const LineBatch& lines,
                                                std::optional<ServiceState> next);
  bool holds(const ServiceID& id, pid_t pid) const;
  static bool runShell(const std::string& command, Seconds timeout);
  void sayContainerStopCut(const ServiceID& id);

  Observable<States> states_;
  Observable<Logs> logs_;
  Seconds killTimeout_;
  std::map<ServiceID, pid_t> pids_;
  std::map<ServiceID, std::string> marks_;  // the process mark of each live run
  std::map<ServiceID, std::filesystem::path> directories_;
  std::map<ServiceID, int> fixedPorts_;
  std::set<ServiceID> installSteps_;  // started by `startInstall`: no port is looked for
  std::map<ServiceID, CrashedParts> crashedParts_;  // of each live run
  std::set<ServiceID> stopRequested_;
  std::set<pid_t> stopsUnderWay_;  // the runs whose stop still waits for their group or mark
  std::set<ServiceID> userStopped_;
  // Groups whose leader has exited and whose remains `endRemains` is ending.
  std::set<pid_t> remains_;
  // Posted tasks and suspended stops hold it weakly, so they never touch a manager that is gone.
  std::shared_ptr<ProcessManager*> lifetime_;
};

}  // namespace quor
