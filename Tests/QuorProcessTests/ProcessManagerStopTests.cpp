#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "FakeAgents.hpp"
#include "ProcessTestSupport.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;
using test::eventually;
using Clock = std::chrono::steady_clock;

class ProcessManagerStopTest : public test::ServiceFixture {
 protected:
  // Services print their shell's pid first: it is also their process group.
  pid_t groupOf(const ServiceID& id) {
    EXPECT_TRUE(eventually([&] { return manager.logs().contains(id) && !log(id).empty(); }));
    return log(id).empty() ? 0 : std::stoi(log(id)[0]);
  }

  void writeStubborn() { root.writeScript("stubborn.sh", "trap '' TERM\necho ready\nwhile :; do sleep 0.05; done\n"); }
};

TEST_F(ProcessManagerStopTest, ServiceEndingOnTermStopsWithoutWaitingForTheKill) {
  ProcessManager patient(60s);
  const auto folder = root.makeFolder("app");
  const ServiceTarget target{ServiceKind::backend, folder, std::nullopt, "echo $$; exec sleep 30", std::nullopt};
  patient.start(target, "project");
  const auto id = ProcessManager::id(target, "project");
  ASSERT_TRUE(eventually([&] { return patient.states().at(id) == ServiceState::running(); }));

  const auto began = Clock::now();
  blockOn(patient.stop(id));
  EXPECT_LT(Clock::now() - began, 30s) << "far sooner than the kill";
  EXPECT_EQ(patient.states().at(id), ServiceState::stopped());
  EXPECT_TRUE(patient.wasUserStopped(id));
}

TEST_F(ProcessManagerStopTest, ServiceIgnoringTermIsKilledAfterTheKillTimeout) {
  const auto id = start("trap '' TERM; echo $$; while :; do sleep 0.05; done");
  const pid_t group = groupOf(id);
  ASSERT_GT(group, 0);

  const auto began = Clock::now();
  blockOn(manager.stop(id));
  EXPECT_GE(Clock::now() - began, 300ms);
  EXPECT_EQ(state(id), ServiceState::stopped());
  EXPECT_TRUE(manager.wasUserStopped(id));
  EXPECT_TRUE(test::liveGroupMembers(group).empty());
}

TEST_F(ProcessManagerStopTest, BackgroundGrandchildIgnoringTermIsGoneAfterStop) {
  writeStubborn();
  const auto id = start("echo $$; ../stubborn.sh & wait");
  const pid_t group = groupOf(id);
  ASSERT_TRUE(eventually([&] { return logHas(id, "ready"); }));
  ASSERT_GE(test::liveGroupMembers(group).size(), 2u);

  blockOn(manager.stop(id));
  EXPECT_EQ(state(id), ServiceState::stopped());
  EXPECT_TRUE(test::liveGroupMembers(group).empty());
}

// What outlives the shell's SIGTERM (a child in its group, a daemon under its mark, both deaf
// to SIGTERM) lives through the grace: until all of it is gone the service reads as stopping,
// never as stopped beside it.
TEST_F(ProcessManagerStopTest, AServiceIsStoppingUntilItsGroupAndItsDaemonsAreGone) {
  root.writeScript("deaf.sh", "trap '' TERM\necho $$ >> ../deaf.pids\nexec sleep 60\n");
  ProcessManager patient(2s);
  const auto folder = root.makeFolder("app");
  const ServiceTarget target{ServiceKind::backend, folder, std::nullopt,
                             "../deaf.sh >/dev/null 2>&1 & setsid -f ../deaf.sh >/dev/null 2>&1; "
                             "until [ -s ../deaf.pids ] && [ $(wc -l < ../deaf.pids) -ge 2 ]; do sleep 0.02; done; "
                             "echo up; exec sleep 60",
                             std::nullopt};
  const auto id = ProcessManager::id(target, "project");
  std::vector<pid_t> deaf;
  std::vector<ServiceState> seen;
  std::vector<pid_t> aliveWhenStopped;
  patient.onChange = [&] {
    seen.push_back(patient.states().at(id));
    if (seen.back() == ServiceState::stopped())
      for (pid_t pid : deaf)
        if (test::isRunning(pid)) aliveWhenStopped.push_back(pid);
  };
  patient.start(target, "project");
  ASSERT_TRUE(eventually([&] { return patient.logs().contains(id) && patient.logs().at(id).size() > 0; }));
  ASSERT_EQ(patient.logs().at(id)[0], "up");
  const auto pids = test::readFile(root / "deaf.pids");
  for (const auto& line : nonEmptyPieces(pids, '\n')) deaf.push_back(std::stoi(std::string(line)));
  ASSERT_EQ(deaf.size(), 2u);

  auto stopping = patient.stop(id);
  EXPECT_EQ(patient.states().at(id), ServiceState::stopping()) << "at once, before anything has ended";
  blockOn(std::move(stopping));
  EXPECT_EQ(seen, (std::vector<ServiceState>{ServiceState::starting(), ServiceState::running(),
                                             ServiceState::stopping(), ServiceState::stopped()}));
  EXPECT_EQ(aliveWhenStopped, std::vector<pid_t>{}) << "stopped while these still ran";
}

// A port is read only from a line the service ended: a line cut short by the stop gives none,
// while one ended by the service's own exit still counts.
TEST_F(ProcessManagerStopTest, AHalfWrittenLineGivesAPortOnlyWhenTheServiceEndsItItself) {
  struct Case {
    std::string name;
    std::string body;
    bool stopped;
    std::vector<ServiceState> expected;
  };
  const std::vector<Case> cases{
      {"stopped", "printf 'ready on http://localhost:30'; : > printed; exec sleep 30", true,
       {ServiceState::starting(), ServiceState::stopping(), ServiceState::stopped()}},
      {"exits by itself", "printf 'ready on http://localhost:3000'; exit 0", false,
       {ServiceState::starting(), ServiceState::running(3000), ServiceState::stopped()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto id = start(c.body, c.name);
    if (c.stopped) {
      ASSERT_TRUE(eventually([&] { return std::filesystem::exists(root / c.name / "printed"); }));
      blockOn(manager.stop(id));
    }
    ASSERT_TRUE(eventually([&] { return state(id) == ServiceState::stopped(); }));
    EXPECT_EQ(history(id), c.expected);
    EXPECT_EQ(log(id).size(), 1u) << "the line stays in the log";
  }
}

TEST_F(ProcessManagerStopTest, StopAllLeavesNoProcessGroupBehind) {
  writeStubborn();
  std::vector<ServiceID> ids;
  for (int i = 0; i < 6; ++i)
    ids.push_back(start("echo $$; sleep 30 & ../stubborn.sh & wait", "service" + std::to_string(i)));
  std::vector<pid_t> groups;
  for (const auto& id : ids) {
    groups.push_back(groupOf(id));
    ASSERT_TRUE(eventually([&] { return logHas(id, "ready"); }));
  }

  blockOn(manager.stopAll());
  EXPECT_EQ(manager.runningCount(), 0);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(state(ids[i]), ServiceState::stopped());
    EXPECT_TRUE(test::liveGroupMembers(groups[i]).empty()) << "group " << groups[i];
  }
}

TEST_F(ProcessManagerStopTest, StopAllSignalsEveryServiceAtOnce) {
  // Services that ignore SIGTERM but note it: all of them hear it while the first one's grace
  // still runs, so quitting waits one grace, not one per service.
  root.writeScript("noting.sh", "trap 'touch heard-term' TERM\necho ready\nwhile :; do sleep 0.05; done\n");
  // A grace long enough for a busy machine to run all three traps within it.
  ProcessManager patient(10s);
  std::vector<ServiceID> ids;
  std::vector<std::filesystem::path> folders;
  for (const char* name : {"one", "two", "three"}) {
    const auto folder = folders.emplace_back(root.makeFolder(name));
    const ServiceTarget target{ServiceKind::backend, folder, std::nullopt, "exec ../noting.sh", std::nullopt};
    patient.start(target, name);
    ids.push_back(ProcessManager::id(target, name));
  }
  for (const auto& id : ids)
    ASSERT_TRUE(eventually([&] { return patient.logs().contains(id) && patient.logs().at(id).size() > 0; }));

  auto stopping = patient.stopAll();
  EXPECT_TRUE(eventually([&] {
    return std::ranges::all_of(folders, [](const auto& folder) { return std::filesystem::exists(folder / "heard-term"); });
  }, 8000));
  EXPECT_FALSE(stopping.isDone()) << "still within the first grace";
  blockOn(std::move(stopping));
  EXPECT_EQ(patient.runningCount(), 0);
}

TEST_F(ProcessManagerStopTest, DockerStopRunsTheContainerCommandInItsFolder) {
  const auto marker = root / "stopped-in";
  manager.dockerStopCommand = [marker](const std::filesystem::path& folder) {
    return "cd " + CommandBuilder::quote(folder.string()) + " && pwd > " + CommandBuilder::quote(marker.string());
  };
  const auto id = start("echo up; exec sleep 30", "shop's", ServiceKind::docker);
  ASSERT_TRUE(eventually([&] { return logHas(id, "up"); }));

  blockOn(manager.stop(id));
  EXPECT_EQ(state(id), ServiceState::stopped());
  EXPECT_EQ(test::readFile(marker), (root / "shop's").string() + "\n");
}

// A `docker compose stop` that hangs, deaf to SIGTERM, holds the stop only as long as a service's
// SIGTERM does: then its group is ended, the log says so, and nothing of it or of the service
// is left.
TEST_F(ProcessManagerStopTest, AHangingContainerStopIsEndedAfterTheGraceAndSaidSo) {
  test::FakeAgents tools;  // programs first on the search path: here a `docker`
  const auto pidFile = root / "docker-stop.pid";
  tools.add("docker", "echo $$ > " + CommandBuilder::quote(pidFile.string() + ".part") + " && mv " +
                          CommandBuilder::quote(pidFile.string() + ".part") + " " +
                          CommandBuilder::quote(pidFile.string()) + "\ntrap '' TERM\nexec sleep 600\n");
  // A grace that leaves a busy machine time to start the shell and the stand-in.
  ProcessManager patient(2s);
  const auto folder = root.makeFolder("harbor");
  const ServiceTarget target{ServiceKind::docker, folder, std::nullopt, "echo up; exec sleep 30", std::nullopt};
  patient.start(target, "project");
  const auto id = ProcessManager::id(target, "project");
  ASSERT_TRUE(eventually([&] { return patient.logs().contains(id) && patient.logs().at(id).size() > 0; }));

  const auto began = Clock::now();
  blockOn(patient.stop(id));
  EXPECT_LT(Clock::now() - began, 30s) << "far sooner than a minute";
  EXPECT_EQ(patient.states().at(id), ServiceState::stopped());
  ASSERT_TRUE(std::filesystem::exists(pidFile)) << "the stand-in ran";
  EXPECT_FALSE(test::isRunning(std::stoi(test::readFile(pidFile)))) << "the container stop is left running";
  const auto& lines = patient.logs().at(id);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "“docker compose stop” did not end within 2 s: Brantic ended it."),
            lines.end());
}

}  // namespace
}  // namespace quor
