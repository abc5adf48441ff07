#pragma once
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "Support/MainLoopWait.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {

// Still running: neither gone nor a zombie left to an init that does not reap.
inline bool isRunning(pid_t pid) {
  const char state = processState(pid);
  return state != 0 && state != 'Z' && state != 'X';
}

// Processes whose process group is `group` and that still run (zombies left to an init that
// does not reap count as gone): read from /proc, so grandchildren are seen, not just the shell.
inline std::vector<pid_t> liveGroupMembers(pid_t group) {
  std::vector<pid_t> members;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const auto name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    long processGroup = 0;
    const char state = processState(pid, &processGroup);
    if (processGroup == group && state != 0 && state != 'Z' && state != 'X') members.push_back(pid);
  }
  return members;
}

// Holds the calling thread until process `pid` has ended and been reaped, and then for twice the
// time an exit report once waited for the last lines.
inline void holdPastTheExitOf(pid_t pid) {
  using namespace std::chrono_literals;
  for (auto waited = 0ms; kill(pid, 0) == 0 && waited < 20s; waited += 10ms) std::this_thread::sleep_for(10ms);
  std::this_thread::sleep_for(2 * ProcessSpawner::readerGrace);
}

// The same for the process whose number a service wrote to `pidFile`, keeping the main thread
// from its loop meanwhile.
inline void holdTheMainThreadPastTheExitOf(const std::filesystem::path& pidFile) {
  using namespace std::chrono_literals;
  for (auto waited = 0ms; !readFile(pidFile).ends_with('\n') && waited < 20s; waited += 10ms)
    std::this_thread::sleep_for(10ms);
  holdPastTheExitOf(std::stoi(readFile(pidFile)));
}

// A manager with a short kill time-out and services in folders of a private temporary root.
// Every state change is recorded; whatever still runs is stopped at the end.
class ServiceFixture : public ::testing::Test {
 protected:
  ServiceFixture() {
    manager.onChange = [this] { changes.push_back(manager.states()); };
  }
  ~ServiceFixture() override { blockOn(manager.stopAll()); }

  // Starts `body` the way the scanner builds commands: cd '<folder>' && body.
  ServiceID start(const std::string& body, const std::string& folderName = "app",
                  ServiceKind kind = ServiceKind::app, std::optional<int> port = std::nullopt) {
    const auto folder = root.makeFolder(folderName);
    const ServiceTarget target{kind, folder, std::nullopt, "cd " + CommandBuilder::quote(folder.string()) + " && " + body,
                               port};
    manager.start(target, "project");
    return ProcessManager::id(target, "project");
  }

  const ServiceState& state(const ServiceID& id) const { return manager.states().at(id); }
  const ServiceLog& log(const ServiceID& id) const { return manager.logs().at(id); }
  bool ended(const ServiceID& id) const { return !state(id).isActive(); }
  bool logHas(const ServiceID& id, const std::string& line) const {
    auto found = manager.logs().find(id);
    return found != manager.logs().end() && std::find(found->second.begin(), found->second.end(), line) != found->second.end();
  }

  // The states one service went through, in order, one entry per change.
  std::vector<ServiceState> history(const ServiceID& id) const {
    std::vector<ServiceState> states;
    for (const auto& change : changes)
      if (auto found = change.find(id); found != change.end() && (states.empty() || states.back() != found->second))
        states.push_back(found->second);
    return states;
  }

  test::TempDir root;
  ProcessManager manager{std::chrono::milliseconds(300)};
  std::vector<ProcessManager::States> changes;
};

}  // namespace quor::test
