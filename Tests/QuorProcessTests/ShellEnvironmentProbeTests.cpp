// Services and agent detection on a stock account whose tools are set up at the end of
// ~/.bashrc, checked through the probe as a fresh application start.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "QuorKit/ChildProcess.hpp"
#include "ComplaintGate.hpp"
#include "SkeletonHome.hpp"

using namespace std::chrono_literals;

namespace quor {
namespace {

// Starts the probe as a new process on each call, with the given arguments after its path and the
// variable of this home in its environment, so one test's shell setup does not reach the next.
CapturedRun probeInHome(const test::SkeletonHome& home, std::vector<std::string> arguments) {
  SpawnRequest request;
  request.arguments = {QUOR_PROBE_PATH};
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  request.environment = {home.homeVariable()};
  return runCapturing(request, 60s, true);
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class ShellEnvironmentProbe : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests need no check of their own.
  void SetUp() override {
    if (!test::SkeletonHome::available()) GTEST_SKIP() << "no /etc/skel on this system";
  }
};

TEST_F(ShellEnvironmentProbe, AServiceRunsAToolTheBashrcPutsOnThePath) {
  test::SkeletonHome home;
  // The variable is expanded when the tool runs, so the expected line proves two things: the tool
  // was found, and the export from .bashrc reached it.
  home.addTool("devserver", "echo \"serving with $NODE_FLAVOUR\"");
  home.appendToBashrc("export NODE_FLAVOUR=nvm\n");
  const auto run = probeInHome(home, {"run", home.path().string(), "devserver"});
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_NE(run.standardOutput.find(R"("lastLines":["serving with nvm"])"), std::string::npos) << run.standardOutput;
  EXPECT_EQ(run.standardError, "");
}

TEST_F(ShellEnvironmentProbe, AnAgentTheBashrcPutsOnThePathIsDetected) {
  test::SkeletonHome home;
  home.addTool("claude", "echo 7.7.7");
  const auto run = probeInHome(home, {"agents"});
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_NE(run.standardOutput.find(R"({"kind":"claude","installed":true,"version":"7.7.7"})"), std::string::npos)
      << run.standardOutput;
  EXPECT_EQ(test::ComplaintGate::complaintsIn(run.standardError), std::vector<std::string>{});
}

TEST_F(ShellEnvironmentProbe, ABashrcThatFailsLeavesServicesOnTheApplicationsEnvironment) {
  test::SkeletonHome home;
  // Ends the shell while it is still reading .bashrc, before its environment can be read. The
  // service must run all the same, and echo needs nothing from PATH.
  home.appendToBashrc("exit 3\n");
  const auto run = probeInHome(home, {"run", home.path().string(), "echo fine"});
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_NE(run.standardOutput.find(R"("lastLines":["fine"])"), std::string::npos) << run.standardOutput;
  // Exactly one report is expected: none would hide the failure, and more would repeat it.
  EXPECT_EQ(occurrences(run.standardError, "could not read the environment of the login shell"), 1u)
      << run.standardError;
  EXPECT_NE(run.standardError.find("it exited with code 3 first"), std::string::npos) << run.standardError;
  EXPECT_EQ(test::ComplaintGate::complaintsIn(run.standardError), std::vector<std::string>{});
}

}  // namespace
}  // namespace quor
