// The quit gate with real services: quitting with nothing running, the question and its three
// answers, and SIGTERM, which stops every service group without asking.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>

#include "QuorKit/ChildProcess.hpp"
#include "QuorProcessTests/ProcessTestSupport.hpp"
#include "QuorUI/shell/QuitGuard.hpp"
#include "ServiceSupport.hpp"
#include "ShellTestSupport.hpp"

namespace quor {
namespace {

class QuitGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::initGtk();
    QuitGuard::Work work;
    work.processes = &processes;
    work.workingAgents = [this] { return agents; };
    work.stopAllAgents = [this]() -> Task<void> {
      agents = 0;
      ++agentStops;
      co_return;
    };
    work.publishSnapshot = [this] { ++snapshots; };
    work.quit = [this] { ++quits; };
    work.closeWindows = [this] { ++windowCloses; };
    guard = std::make_unique<QuitGuard>(work);
  }
  void TearDown() override {
    guard.reset();
    blockOn(processes.stopAll());
  }

  ServiceID runningService(const std::string& name) {
    const auto id = test::startLongService(processes, root, name);
    EXPECT_TRUE(test::eventually([&] { return test::announcedGroup(processes, id).has_value(); }));
    return id;
  }

  std::string buttonLabel(QuitChoice choice) {
    auto* button = dynamic_cast<Gtk::Button*>(guard->question()->get_widget_for_response(static_cast<int>(choice)));
    return button ? std::string(button->get_label()) : "<none>";
  }

  test::TempDir root;
  ProcessManager processes{std::chrono::milliseconds(300)};
  std::unique_ptr<QuitGuard> guard;
  int agents = 0, agentStops = 0, snapshots = 0, quits = 0, windowCloses = 0;
};

TEST_F(QuitGuardTest, WithNothingRunningQuitsAtOnceWithoutAsking) {
  guard->request(QuitGuard::Path::user);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(guard->question(), nullptr);
}

TEST_F(QuitGuardTest, AsksWithTheRunningPartsAndThreeAnswers) {
  runningService("web");
  agents = 1;
  guard->request(QuitGuard::Path::user);
  ASSERT_NE(guard->question(), nullptr);
  EXPECT_EQ(guard->question()->property_text().get_value(), "1 service still running and 1 AI agent is still working");
  EXPECT_EQ(guard->question()->property_secondary_text().get_value(),
            "Quit and stop everything, or keep running from the tray.");
  EXPECT_EQ(buttonLabel(QuitChoice::stopAndQuit), "Stop and Quit");
  EXPECT_EQ(buttonLabel(QuitChoice::keepRunning), "Keep Running in Tray");
  EXPECT_EQ(buttonLabel(QuitChoice::cancel), "Cancel");
  EXPECT_EQ(quits, 0);
}

TEST_F(QuitGuardTest, CancelChangesNothingAndAskingAgainAsksAgain) {
  runningService("web");
  guard->request(QuitGuard::Path::user);
  guard->question()->response(static_cast<int>(QuitChoice::cancel));
  EXPECT_EQ(guard->question(), nullptr);
  EXPECT_EQ(processes.runningCount(), 1);
  EXPECT_EQ(quits + windowCloses, 0);
  guard->request(QuitGuard::Path::user);
  EXPECT_NE(guard->question(), nullptr);
}

TEST_F(QuitGuardTest, KeepRunningClosesTheWindowsAndLeavesTheServicesRunning) {
  runningService("web");
  guard->request(QuitGuard::Path::user);
  guard->question()->response(static_cast<int>(QuitChoice::keepRunning));
  EXPECT_EQ(windowCloses, 1);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(processes.runningCount(), 1);
}

TEST_F(QuitGuardTest, StopAndQuitStopsServicesThenAgentsThenQuits) {
  const auto id = runningService("web");
  const pid_t group = *test::announcedGroup(processes, id);
  agents = 2;
  guard->request(QuitGuard::Path::user);
  guard->question()->response(static_cast<int>(QuitChoice::stopAndQuit));
  EXPECT_TRUE(guard->isStopping());
  ASSERT_TRUE(test::eventually([&] { return quits == 1; }));
  EXPECT_EQ(snapshots, 1);
  EXPECT_EQ(agentStops, 1);
  EXPECT_TRUE(test::liveGroupMembers(group).empty());
}

TEST_F(QuitGuardTest, SigtermStopsEveryServiceGroupAndOutsideToolWithoutAsking) {
  guard->watchSignals();
  const auto first = runningService("web");
  const auto second = runningService("api");
  // An outside tool, as a clone would be, that ignores the polite signal.
  SpawnRequest tool;
  tool.arguments = {"/bin/sh", "-c", "trap '' TERM; sleep 600 & wait"};
  const pid_t toolGroup = spawnChild(tool);
  const pid_t groups[] = {*test::announcedGroup(processes, first), *test::announcedGroup(processes, second), toolGroup};
  ASSERT_FALSE(test::liveGroupMembers(groups[0]).empty());
  guard->request(QuitGuard::Path::user);
  ASSERT_NE(guard->question(), nullptr) << "a question is open when the signal comes";

  std::raise(SIGTERM);
  ASSERT_TRUE(test::eventually([&] { return quits == 1; }));
  EXPECT_EQ(guard->question(), nullptr);
  for (pid_t group : groups) EXPECT_TRUE(test::liveGroupMembers(group).empty()) << "group " << group;
  waitpid(toolGroup, nullptr, 0);
}

TEST_F(QuitGuardTest, QuittingWithNothingRunningStillEndsOutsideTools) {
  SpawnRequest tool;
  tool.arguments = {"/bin/sleep", "600"};
  const pid_t toolGroup = spawnChild(tool);
  guard->request(QuitGuard::Path::user);
  EXPECT_EQ(guard->question(), nullptr);
  ASSERT_TRUE(test::eventually([&] { return quits == 1; }));
  EXPECT_TRUE(test::liveGroupMembers(toolGroup).empty());
  waitpid(toolGroup, nullptr, 0);
}

}  // namespace
}  // namespace quor
