/*
 * Checks the coroutine tools against real threads, timers and child processes: work runs on a
 * worker, but the awaiting task resumes on the main thread, where blockOn drives it to its end.
 * Also covered are errors crossing threads, early stops and exit codes of children.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "QuorKit/Async.hpp"

using namespace std::chrono_literals;

namespace quor {
namespace {

// The work writes through a reference to the caller's variable, so that variable must outlive the
// task.
Task<int> twiceOnWorker(int value, std::thread::id& workerThread) {
  int result = co_await onWorker([&] {
    workerThread = std::this_thread::get_id();
    return value * 2;
  });
  co_return result;
}

TEST(Async, WorkRunsOnAWorkerAndTheTaskResumesOnTheMainThread) {
  std::thread::id workerThread;
  auto task = twiceOnWorker(21, workerThread);
  // Still unfinished even if the worker is already through, because the task resumes on the main
  // thread, which hasn't run its loop yet.
  EXPECT_FALSE(task.isDone());
  std::thread::id resumedOn;
  // A coroutine lambda must not capture: its captures die with the temporary lambda object.
  auto outer = [](Task<int>& inner, std::thread::id& resumed) -> Task<int> {
    int value = co_await inner;
    resumed = std::this_thread::get_id();
    co_return value;
  }(task, resumedOn);
  EXPECT_EQ(blockOn(std::move(outer)), 42);
  EXPECT_NE(workerThread, std::this_thread::get_id());
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Async, AnErrorOnTheWorkerReachesTheAwaitingTask) {
  auto task = []() -> Task<int> {
    co_return co_await onWorker([]() -> int { throw std::runtime_error("disk gone"); });
  }();
  EXPECT_THROW(
      {
        try {
          blockOn(std::move(task));
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "disk gone");
          // Thrown again so that EXPECT_THROW still sees the exception after its text was checked.
          throw;
        }
      },
      std::runtime_error);
}

TEST(Async, SleepWaitsItsTimeOrEndsEarlyOnStop) {
  using Clock = std::chrono::steady_clock;
  std::stop_source stop;
  auto sleeper = [](std::chrono::milliseconds duration, std::stop_token token) -> Task<bool> {
    co_return co_await sleepFor(duration, token);
  };

  auto start = Clock::now();
  EXPECT_TRUE(blockOn(sleeper(30ms, stop.get_token())));
  EXPECT_GE(Clock::now() - start, 30ms);

  start = Clock::now();
  auto longSleep = sleeper(60s, stop.get_token());
  std::thread([&] {
    std::this_thread::sleep_for(20ms);
    stop.request_stop();
  }).detach();
  // False means stopped early; the full sleep above gave true.
  EXPECT_FALSE(blockOn(std::move(longSleep)));
  EXPECT_LT(Clock::now() - start, 5s);

  // Already stopped: no wait at all.
  EXPECT_FALSE(blockOn(sleeper(60s, stop.get_token())));
}

TEST(Async, ADetachedTaskRunsToItsEnd) {
  bool finished = false;
  // The flag is a parameter and not a capture, because the lambda object is gone before the sleep
  // ends.
  [](bool& flag) -> Task<> {
    co_await sleepFor(5ms);
    flag = true;
  }(finished).detach();
  EXPECT_TRUE(MainThread::iterateUntil([&] { return finished; }, 5000));
}

TEST(Async, ChildExitFollowsTheShellConvention) {
  struct Case {
    const char* script;
    std::optional<int> code;
  };
  // Death by a signal is reported as 128 plus its number: TERM is 15, giving 143, and KILL is 9,
  // giving 137.
  for (const auto& c : {Case{"exit 0", 0}, Case{"exit 3", 3}, Case{"kill -TERM $$", 143},
                        Case{"kill -KILL $$", 137}}) {
    pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", c.script, nullptr);
      // Reached only if the shell can't be started; _exit ends the child without running the exit
      // handlers it inherited from the test process.
      _exit(127);
    }
    EXPECT_EQ(blockOn(childExited(pid)), c.code) << c.script;
  }
}

TEST(Async, AFailedWaitIsNeverACleanExit) {
  // A process isn't its own child, so the wait fails. The answer must be no code at all, since 0
  // would read as success.
  EXPECT_EQ(waitForExitCode(getpid()), std::nullopt);
}

}  // namespace
}  // namespace quor
