#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ProcessTestSupport.hpp"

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
  ProcessManager patient(10s);
  const auto folder = root.makeFolder("app");
  const ServiceTarget target{ServiceKind::backend, folder, std::nullopt, "echo $$; exec sleep 30", std::nullopt};
  patient.start(target, "project");
  const auto id = ProcessManager::id(target, "project");
  ASSERT_TRUE(eventually([&] { return patient.states().at(id) == ServiceState::running(); }));

  const auto began = Clock::now();
  blockOn(patient.stop(id));
  EXPECT_LT(Clock::now() - began, 5s);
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
  ProcessManager patient(3s);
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
  }, 2500));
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

}  // namespace
}  // namespace quor
