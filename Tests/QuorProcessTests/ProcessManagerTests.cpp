#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "ProcessTestSupport.hpp"
#include "ToolFailures.hpp"

namespace quor {
namespace {

using test::eventually;

class ProcessManagerTest : public test::ServiceFixture {};

TEST_F(ProcessManagerTest, ExitCodesGiveTheirStatesAndTexts) {
  struct Case {
    std::string body;
    ServiceState expected;
  };
  const std::vector<Case> cases{
      {"echo done; exit 0", ServiceState::stopped()},
      {"echo 'Error: missing script'; echo; printf '  \\t \\n'; exit 2",
       ServiceState::failed("Exited with code 2: Error: missing script")},
      {"exit 1", ServiceState::failed("Exited with code 1")},
      // Lines ended by CR LF are quoted without the carriage return; an empty one is blank.
      {"printf 'Error: CR\\r\\n\\r\\n'; exit 7", ServiceState::failed("Exited with code 7: Error: CR")},
      {"echo interrupted; kill -s INT $$", ServiceState::failed("Exited with code 130: interrupted")},
      {"echo killed; kill -s KILL $$", ServiceState::failed("Exited with code 137: killed")},
      {"echo terminated; kill -s TERM $$", ServiceState::failed("Exited with code 143: terminated")},
  };
  std::vector<ServiceID> ids;
  for (std::size_t i = 0; i < cases.size(); ++i) ids.push_back(start(cases[i].body, "service" + std::to_string(i)));
  EXPECT_EQ(manager.runningCount(), static_cast<int>(cases.size()));

  ASSERT_TRUE(eventually([&] { return manager.runningCount() == 0; }));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(state(ids[i]), cases[i].expected) << cases[i].body << " gave " << state(ids[i]).message();
    EXPECT_FALSE(manager.wasUserStopped(ids[i]));
  }
}

// A tool that closes its output with a line of its own ("Node.js v20.20.2", "Run 'docker
// --help' …") is quoted by the line that says what failed.
TEST_F(ProcessManagerTest, AFailureQuotesTheErrorAboveTheToolsClosingLines) {
  const auto& failures = test::toolFailures();
  std::vector<ServiceID> ids;
  for (std::size_t i = 0; i < failures.size(); ++i) {
    const std::string folder = "tool" + std::to_string(i);
    root.write(folder + "/output.txt", failures[i].output);
    ids.push_back(start("cat output.txt; exit 1", folder));
  }
  ASSERT_TRUE(eventually([&] { return manager.runningCount() == 0; }));
  for (std::size_t i = 0; i < failures.size(); ++i)
    EXPECT_EQ(state(ids[i]), ServiceState::failed("Exited with code 1: " + failures[i].quoted))
        << failures[i].tool << " gave " << state(ids[i]).message();
}

// A main thread too busy to take in the lines holds the reader up at the service's inbox while
// the service has long ended. Held past the time the exit would once have been reported anyway
// (a hold that a slow machine can only shorten in effect, never turn into a failure of sound
// code), the exit still comes after the last line.
TEST_F(ProcessManagerTest, AnExitWaitsForOutputTheMainThreadHasNotTakenInYet) {
  const auto id = start("echo $$ > pid; head -c 600000 /dev/zero | tr '\\0' x | fold -w 100; echo; "
                        "echo 'Error: missing script'; exit 2");
  test::holdTheMainThreadPastTheExitOf(root / "app" / "pid");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  EXPECT_EQ(state(id), ServiceState::failed("Exited with code 2: Error: missing script")) << state(id).message();
}

TEST_F(ProcessManagerTest, CrashAfterLongOutputReportsItsRealLastLine) {
  const auto id = start("seq 1 300000; echo 'fatal: database is gone'; exit 3");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  EXPECT_EQ(state(id), ServiceState::failed("Exited with code 3: fatal: database is gone"));
  EXPECT_EQ(log(id).size(), ProcessManager::maxLogLines);
}

TEST_F(ProcessManagerTest, FailedWaitIsNeverReadAsACleanExit) {
  // With SIGCHLD ignored the kernel reaps children itself and every wait fails.
  auto* previous = signal(SIGCHLD, SIG_IGN);
  const auto id = start("echo bye; exit 0");
  const bool done = eventually([&] { return ended(id); });
  signal(SIGCHLD, previous);
  ASSERT_TRUE(done);
  EXPECT_EQ(state(id), ServiceState::failed("Exited with code -1: bye"));
}

TEST_F(ProcessManagerTest, DetectsTheFirstAnnouncedPortFromNewOutputOnly) {
  // Each step waits for a file the test creates, so every line arrives in a read of its own.
  const auto id = start(
      "echo compiling; until [ -e go1 ]; do sleep 0.02; done; echo '  Local: http://localhost:5173/';"
      "until [ -e go2 ]; do sleep 0.02; done; echo 'listening on port 6000';"
      "until [ -e go3 ]; do sleep 0.02; done");
  ASSERT_TRUE(eventually([&] { return state(id) == ServiceState::running(); }));
  root.write("app/go1", "");
  ASSERT_TRUE(eventually([&] { return state(id) == ServiceState::running(5173); }));
  root.write("app/go2", "");
  ASSERT_TRUE(eventually([&] { return logHas(id, "listening on port 6000"); }));
  root.write("app/go3", "");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  EXPECT_EQ(history(id), (std::vector<ServiceState>{ServiceState::starting(), ServiceState::running(),
                                                    ServiceState::running(5173), ServiceState::stopped()}));
}

// A service that prints `steps` one after the other, each once the test lets it on
// (`next(id, step)`), and then runs on until it is stopped.
class SteppedServiceTest : public ProcessManagerTest {
 protected:
  ServiceID startSteps(const std::vector<std::string>& steps) {
    std::string body;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      root.write("app/step" + std::to_string(i) + ".txt", steps[i]);
      body += "cat step" + std::to_string(i) + ".txt; until [ -e go" + std::to_string(i) +
              " ]; do sleep 0.02; done; ";
    }
    return start(body + "sleep 600");
  }
  void next(std::size_t step) { root.write("app/go" + std::to_string(step), ""); }
};

// nodemon keeps running after the app it watches crashed, and waits for a change: the service is
// said to have crashed, by the error its app printed, until nodemon starts the app again.
TEST_F(SteppedServiceTest, AnAppThatCrashedUnderItsWatcherIsSaidUntilItRunsAgain) {
  const std::string error = "Error: The `uri` parameter to `openUri()` must be a string, got \"undefined\".";
  const auto id = startSteps({
      "[nodemon] starting `node backend/server.js`\nServer running in development mode on port 5000\n",
      error + "\n    at NativeConnection.Connection.openUri (/srv/shop/node_modules/mongoose/lib/connection.js:694:11)\n"
              "Node.js v20.20.2\n[nodemon] app crashed - waiting for file changes before starting...\n",
      "[nodemon] restarting due to changes...\n[nodemon] starting `node backend/server.js`\n",
  });
  ASSERT_TRUE(eventually([&] { return state(id) == ServiceState::running(5000); })) << state(id).message();
  next(0);
  ASSERT_TRUE(eventually([&] { return state(id) == ServiceState::crashed(error, 5000); })) << state(id).message();
  EXPECT_TRUE(manager.isActive(id));
  EXPECT_EQ(manager.failure(id), std::nullopt);
  next(1);
  ASSERT_TRUE(eventually([&] { return state(id) == ServiceState::running(5000); })) << state(id).message();
  blockOn(manager.stop(id));
  EXPECT_EQ(state(id), ServiceState::stopped());
}

// concurrently runs on after one of its commands exited with an error: that command's own error
// says what failed, while the other command's restart changes nothing of it; a stop ends it as
// any stop does.
TEST_F(SteppedServiceTest, ACommandThatExitedBesideOthersIsSaidWhileTheyRunOn) {
  const auto id = startSteps({
      "[0] [nodemon] starting `node backend/server.js`\n[0] Server running on port 5000\n[1] \n"
      "[1] > frontend@0.1.0 start\n[1] > react-scripts start\n[1] \n[1] sh: 1: react-scripts: not found\n"
      "[1] npm run client exited with code 127\n",
      "[0] [nodemon] restarting due to changes...\n[0] [nodemon] starting `node backend/server.js`\n",
  });
  const auto crashed = ServiceState::crashed("[1] sh: 1: react-scripts: not found", 5000);
  ASSERT_TRUE(eventually([&] { return state(id) == crashed; })) << state(id).message();
  next(0);
  ASSERT_TRUE(eventually([&] { return logHas(id, "[0] [nodemon] starting `node backend/server.js`"); }));
  EXPECT_EQ(state(id), crashed);
  blockOn(manager.stop(id));
  EXPECT_EQ(history(id).back(), ServiceState::stopped());
  EXPECT_TRUE(manager.wasUserStopped(id));
}

TEST_F(ProcessManagerTest, ConfiguredPortWinsAndFirstLineOfABatchWins) {
  const auto configured = start("echo 'Local: http://localhost:5173/'", "configured", ServiceKind::frontend, 4321);
  const auto batch = start("printf 'port 3000\\nlocalhost:4000\\n'", "batch");
  ASSERT_TRUE(eventually([&] { return ended(configured) && ended(batch); }));
  EXPECT_EQ(history(configured), (std::vector<ServiceState>{ServiceState::starting(), ServiceState::running(4321),
                                                            ServiceState::stopped()}));
  EXPECT_EQ(history(batch), (std::vector<ServiceState>{ServiceState::starting(), ServiceState::running(3000),
                                                       ServiceState::stopped()}));
}

TEST_F(ProcessManagerTest, LogKeepsTheNewestFiveThousandLines) {
  const auto id = start("seq 1 20000");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  ASSERT_EQ(log(id).size(), 5000u);
  EXPECT_EQ(log(id)[0], "15001");
  EXPECT_EQ(log(id)[4999], "20000");
}

// Each piece is kept as the log keeps any long line: its start and the size it came in.
TEST_F(ProcessManagerTest, OutputWithoutLineFeedsIsBrokenAtTheCap) {
  const auto id = start("head -c 200000 /dev/zero | tr '\\0' x");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  const std::string piece = std::string(ServiceLog::maxLineBytes, 'x') + ServiceLog::cutMark(65536);
  const std::vector<std::string> kept(log(id).begin(), log(id).end());
  EXPECT_EQ(kept, (std::vector<std::string>{piece, piece, piece, std::string(3392, 'x')}));
}

TEST_F(ProcessManagerTest, StartIsIgnoredWhileActiveAndARestartBeginsAfresh) {
  const auto id = start("echo first; until [ -e go ]; do sleep 0.02; done");
  ASSERT_TRUE(eventually([&] { return logHas(id, "first"); }));
  const auto changesBefore = changes.size();
  start("echo first; until [ -e go ]; do sleep 0.02; done");
  EXPECT_EQ(changes.size(), changesBefore);
  EXPECT_EQ(log(id).size(), 1u);

  blockOn(manager.stop(id));
  EXPECT_EQ(state(id), ServiceState::stopped());
  EXPECT_TRUE(manager.wasUserStopped(id));

  root.write("app/go", "");
  start("echo second; until [ -e go ]; do sleep 0.02; done");
  EXPECT_EQ(state(id), ServiceState::starting());
  EXPECT_TRUE(log(id).empty());
  EXPECT_FALSE(manager.wasUserStopped(id));
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  EXPECT_EQ(state(id), ServiceState::stopped());
  EXPECT_FALSE(manager.wasUserStopped(id));
}

TEST_F(ProcessManagerTest, MissingFolderFailsWithoutAProcess) {
  root.write("file", "not a folder");
  for (const auto& path : {root / "missing", root / "file"}) {
    const ServiceTarget target{ServiceKind::backend, path, std::nullopt, "echo never", std::nullopt};
    manager.start(target, "project");
    const auto id = ProcessManager::id(target, "project");
    EXPECT_EQ(state(id), ServiceState::failed("Folder not found: " + path.string()));
    EXPECT_TRUE(log(id).empty());
    EXPECT_EQ(manager.runningCount(), 0);
    auto stop = manager.stop(id);
    EXPECT_TRUE(stop.isDone());
    EXPECT_FALSE(manager.wasUserStopped(id));
  }
}

TEST_F(ProcessManagerTest, SpawnFailureFailsWithTheSystemTextAndNoProcess) {
  // One argument longer than the kernel takes: the shell itself cannot be executed.
  const auto id = start("echo " + std::string(200 * 1024, 'x'));
  EXPECT_EQ(state(id), ServiceState::failed("Could not start: Argument list too long"));
  EXPECT_TRUE(log(id).empty());
  EXPECT_EQ(manager.runningCount(), 0);
  auto stop = manager.stop(id);
  EXPECT_TRUE(stop.isDone());
  EXPECT_FALSE(manager.wasUserStopped(id));
}

TEST_F(ProcessManagerTest, EachRealChangeNotifiesOnce) {
  // The second batch stores the configured port again; the silent service never leaves starting.
  const auto configured = start("echo one; until [ -e go ]; do sleep 0.02; done; echo 'two on localhost:5000'",
                                "configured", ServiceKind::frontend, 4321);
  const auto silent = start("sleep 0.2", "silent");
  ASSERT_TRUE(eventually([&] { return logHas(configured, "one"); }));
  root.write("configured/go", "");
  ASSERT_TRUE(eventually([&] { return ended(configured) && ended(silent); }));
  EXPECT_EQ(history(configured), (std::vector<ServiceState>{ServiceState::starting(), ServiceState::running(4321),
                                                            ServiceState::stopped()}));
  EXPECT_EQ(history(silent), (std::vector<ServiceState>{ServiceState::starting(), ServiceState::stopped()}));
  EXPECT_EQ(changes.size(), 5u);
}

TEST_F(ProcessManagerTest, OutputOfAnEarlierRunChangesNothing) {
  // A process that left the group holds the pipe and prints after its run's exit was handled.
  const auto id = start(
      "setsid sh -c 'touch detached; i=0; until [ -e go ] || [ $i -gt 500 ]; do sleep 0.02; i=$((i+1)); done; "
      "echo late on localhost:4000' & echo $!; until [ -e detached ]; do sleep 0.02; done");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  EXPECT_EQ(state(id), ServiceState::stopped());
  ASSERT_EQ(log(id).size(), 1u);
  const pid_t straggler = std::stoi(log(id)[0]);

  start("echo second; until [ -e go2 ]; do sleep 0.02; done");
  ASSERT_TRUE(eventually([&] { return logHas(id, "second"); }));
  root.write("app/go", "");
  ASSERT_TRUE(eventually([&] { return !test::isRunning(straggler); }));
  MainThread::iterateUntil([] { return false; }, 200);  // room for the late line to arrive
  EXPECT_EQ(state(id), ServiceState::running());
  EXPECT_EQ(log(id).size(), 1u);
  root.write("app/go2", "");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
}

TEST_F(ProcessManagerTest, ServiceIdsUseTheFolderWithoutTrailingSlash) {
  const ServiceTarget target{ServiceKind::docker, "/srv/shop/", std::nullopt, "", std::nullopt};
  EXPECT_EQ(ProcessManager::id(target, "p"), (ServiceID{"p", ServiceKind::docker, "/srv/shop"}));
  EXPECT_EQ(ProcessManager::defaultDockerStopCommand("/Users/me/shop"), "cd '/Users/me/shop' && docker compose stop");
  EXPECT_EQ(ProcessManager::defaultDockerStopCommand("/tmp/it's"), "cd '/tmp/it'\\''s' && docker compose stop");
}

}  // namespace
}  // namespace quor
