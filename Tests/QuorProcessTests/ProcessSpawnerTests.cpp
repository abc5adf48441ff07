/*
 * Runs real shell commands through ProcessSpawner and checks exit codes, the order of lines, the
 * child's input, environment and descriptors, and how its process group ends. Several tests go
 * through runPumped, which spawns, pumps and blocks until the exit callback has fired. The pump
 * callbacks share mutex-guarded state with the test thread, and a condition variable wakes that
 * thread at the exit. Tests that do not pump hold the process themselves: they end its group, then
 * reap the leader with waitpid and close its descriptor.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ProcessTestSupport.hpp"
#include "QuorKit/Task.hpp"
#include "QuorProcess/ProcessSpawner.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;

// The lines and the exit of one pumped process, gathered from the reader and waiter threads.
struct PumpResult {
  std::vector<std::string> lines;
  // Empty before the exit callback has run, and also when that callback brings no code.
  std::optional<int> code;
};

PumpResult runPumped(const std::string& command, const ProcessSpawner::Environment& environment = {}) {
  test::TempDir folder;
  auto process = ProcessSpawner::spawn(command, folder.path(), environment);
  std::mutex mutex;
  std::condition_variable exited;
  PumpResult result;
  // Kept apart from result.code, because an exit may be reported without a code and would then
  // look like no exit at all.
  bool done = false;
  ProcessSpawner::pump(
      process,
      [&](std::vector<std::string> lines) {
        std::lock_guard lock(mutex);
        result.lines.insert(result.lines.end(), lines.begin(), lines.end());
      },
      [&](std::optional<int> code) {
        std::lock_guard lock(mutex);
        result.code = code;
        done = true;
        exited.notify_all();
      });
  std::unique_lock lock(mutex);
  // The predicate also covers an exit reported before the wait begins: done is already true, so
  // the wait returns at once.
  EXPECT_TRUE(exited.wait_for(lock, 20s, [&] { return done; })) << command;
  return result;
}

TEST(ProcessSpawner, ReportsExitCodesInTheShellConvention) {
  // A death by signal is reported as 128 plus the signal number: INT is 2 and gives 130, TERM is
  // 15 and gives 143, KILL is 9 and gives 137.
  const std::vector<std::pair<std::string, int>> cases{
      {"exit 3", 3},
      {"kill -s INT $$", 130},
      {"kill -s TERM $$", 143},
      {"kill -s KILL $$", 137},
  };
  for (const auto& [command, code] : cases) EXPECT_EQ(runPumped(command).code, code) << command;
}

TEST(ProcessSpawner, DeliversBothStreamsAsLinesInOrder) {
  // Only the line feed ends a line, so "a" keeps its carriage return, and the unfinished "no feed"
  // is still delivered at the end of the output.
  const auto result = runPumped("printf 'a\\r\\nb\\n'; echo err >&2; printf 'no feed'");
  EXPECT_EQ(result.lines, (std::vector<std::string>{"a\r", "b", "err", "no feed"}));
  EXPECT_EQ(result.code, 0);
}

// An agent's last event must come before its end, however long the lines take to hand on.
TEST(ProcessSpawner, TheExitFollowsTheLastLineHoweverSlowlyTheLinesAreTakenIn) {
  test::TempDir folder;
  const auto process = ProcessSpawner::spawn("echo first; echo last; exit 4", folder.path());
  std::mutex mutex;
  std::condition_variable exited;
  std::vector<std::string> events;
  ProcessSpawner::pump(
      process,
      [&](std::vector<std::string> lines) {
        // Waits before taking the lock: an exit reported too early can then still record itself
        // first and fail the order check below, instead of being held back by the mutex.
        test::holdPastTheExitOf(process.pid);
        std::lock_guard lock(mutex);
        events.insert(events.end(), lines.begin(), lines.end());
      },
      [&](std::optional<int> code) {
        std::lock_guard lock(mutex);
        events.push_back("exit " + std::to_string(code.value_or(-1)));
        exited.notify_all();
      });
  std::unique_lock lock(mutex);
  ASSERT_TRUE(exited.wait_for(lock, 30s, [&] { return !events.empty() && events.back().starts_with("exit"); }));
  EXPECT_EQ(events, (std::vector<std::string>{"first", "last", "exit 4"}));
}

TEST(ProcessSpawner, ChildReadsNullInputAndGetsTheExtraEnvironment) {
  // With /dev/null as input cat ends at once and prints nothing, which leaves exactly two lines,
  // one from echo and one from pwd.
  const auto result = runPumped("cat; echo \"[$NO_COLOR] [$QUOR_TASK]\"; pwd",
                                {{"NO_COLOR", "1"}, {"QUOR_TASK", "fix 'it'"}});
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[0], "[1] [fix 'it']");
  EXPECT_TRUE(result.lines[1].find(test::testRoot().filename().string()) != std::string::npos) << result.lines[1];
}

TEST(ProcessSpawner, ChildLeadsItsGroupAndHoldsOnlyTheStandardDescriptors) {
  // A descriptor of ours that would be inherited if the spawn did not close it.
  const int leaked = open("/dev/null", O_RDONLY);
  test::TempDir folder;
  auto process = ProcessSpawner::spawn("exec sleep 30", folder.path());
  // Closed only after the spawn, since the child could not have inherited a descriptor that was
  // already gone.
  close(leaked);
  const auto procFolder = std::filesystem::path("/proc") / std::to_string(process.pid);
  // Until exec has replaced the shell, /proc would show the shell's descriptors and not those of
  // sleep.
  ASSERT_TRUE(test::eventually([&] { return test::readFile(procFolder / "comm").starts_with("sleep"); }));
  // The loader of the new program opens its libraries for a moment, so the set may settle late.
  auto descriptors = [&] {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(procFolder / "fd", error))
      names.insert(entry.path().filename().string());
    return names;
  };
  EXPECT_TRUE(test::eventually([&] { return descriptors() == std::set<std::string>{"0", "1", "2"}; }, 5000))
      << descriptors().size() << " descriptors";
  EXPECT_EQ(std::filesystem::read_symlink(procFolder / "fd" / "0"), "/dev/null");
  EXPECT_EQ(getpgid(process.pid), process.pid);
  EXPECT_EQ(getsid(process.pid), process.pid);

  blockOn(ProcessSpawner::terminateGroup(process.pid, 500ms));
  EXPECT_TRUE(test::liveGroupMembers(process.pid).empty());
  // Nothing pumps this process, so it stays a zombie until it is reaped here; the check above
  // passes because liveGroupMembers leaves zombies out.
  waitpid(process.pid, nullptr, 0);
  close(process.fd);
}

TEST(ProcessSpawner, WaiterEndsWhatTheShellLeftInItsGroup) {
  // The background sleep inherits the output pipe and outlasts the 20 s that runPumped waits, so a
  // pump that waited for the pipe to close without ending the sleep would time out.
  const auto result = runPumped("sleep 30 & echo $!");
  ASSERT_EQ(result.lines.size(), 1u);
  const pid_t background = std::stoi(result.lines[0]);
  EXPECT_TRUE(test::eventually([&] { return !test::isRunning(background); }, 5000));
}

TEST(ProcessSpawner, TerminateGroupKillsWhatIgnoresTermAfterTheGrace) {
  test::TempDir folder;
  // An ignored signal stays ignored across exec, so each short sleep the script starts shrugs off
  // TERM as well.
  folder.writeScript("stubborn.sh", "trap '' TERM\necho ready\nwhile :; do sleep 0.05; done\n");
  auto process = ProcessSpawner::spawn("exec ./stubborn.sh", folder.path());
  char ready[6] = {};
  ASSERT_EQ(read(process.fd, ready, sizeof ready), 6);  // "ready\n": the trap is set

  const auto began = std::chrono::steady_clock::now();
  blockOn(ProcessSpawner::terminateGroup(process.pid, 300ms));
  EXPECT_GE(std::chrono::steady_clock::now() - began, 300ms);
  EXPECT_TRUE(test::eventually([&] { return test::liveGroupMembers(process.pid).empty(); }, 5000));
  int status = 0;
  ASSERT_EQ(waitpid(process.pid, &status, 0), process.pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  close(process.fd);

  // To kill, 0 means the caller's own group, so the task must come back already done instead of
  // starting on the 10 s grace.
  auto nothing = ProcessSpawner::terminateGroup(0, 10s);
  EXPECT_TRUE(nothing.isDone());
}

}  // namespace
}  // namespace quor
