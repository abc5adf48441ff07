#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorKit/Task.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorKit/Uuid.hpp"

using namespace std::chrono_literals;

namespace quor {
namespace {

pid_t sleeperMarked(const std::string& mark) {
  SpawnRequest request;
  request.arguments = {"/bin/sleep", "60"};
  request.environment = {{std::string(ProcessMark::variable), mark}};
  return spawnChild(request);
}

// Ended by a signal, and reaped here.
bool endedBySignal(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
}

// Only what runs of a launch that is gone left behind ends: not the runs of a launch that runs,
// nor those of another scope, nor marks of another form, nor what a terminal started.
TEST(ProcessMark, AStartEndsOnlyWhatALaunchThatIsGoneLeftRunning) {
  ProcessMark::setScope("the launches of this test alone " + Uuid::random());
  // A launch of this scope that has gone: a process that ran and was reaped.
  const pid_t ended = sleeperMarked("");
  const auto started = processStatus(ended);
  ASSERT_TRUE(started);
  kill(ended, SIGKILL);
  waitpid(ended, nullptr, 0);
  const std::string launch = ProcessMark::application();
  const auto pieces = nonEmptyPieces(launch, '.');
  ASSERT_EQ(pieces.size(), 4u) << launch;
  const std::string gone = std::string(pieces[0]) + "." + std::to_string(ended) + "." +
                           std::to_string(started->startTime) + "." + std::string(pieces[3]);

  const std::vector<pid_t> strays{sleeperMarked(gone + "/1"), sleeperMarked(gone + "/2"), sleeperMarked(gone + "/2")};
  const std::vector<pid_t> kept{
      sleeperMarked(ProcessMark::fresh()),
      sleeperMarked(gone + "/terminals/3"),  // what a terminal started, marked by an earlier version
      sleeperMarked("f00d" + gone.substr(gone.find('.')) + "/1"),  // another scope
      sleeperMarked("5e0f3c1a-94b2-4d7e-9f0e-2b8c6d1a7e44/1"),        // a launch of an older form
  };
  EXPECT_EQ(blockOn(ProcessMark::endStrays(2s)), 2) << "two runs";
  for (pid_t pid : strays) EXPECT_TRUE(endedBySignal(pid));
  for (pid_t pid : kept) {
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "ended what it had to leave";
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace
}  // namespace quor
