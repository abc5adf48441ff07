/*
 * Drives the process runner against small shell scripts that play git, so exit codes, signals,
 * output and timing are chosen by the test. A raw run returns the exit code with both outputs, a
 * plain run returns standard output or fails with a GitError, and a stream hands lines to a
 * callback before it returns the code. The tests wait for these tasks on the main thread. Those
 * about stopping have the script sleep or loop far longer than the limit checked, so a process
 * that was not stopped shows up as lost time.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "GitFixture.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorGit/GitRunner.hpp"

namespace quor {
namespace {

using Clock = std::chrono::steady_clock;
using test::TempDir;

// A stand-in for git: a shell script injected as the runner's executable.
struct FakeGit {
  // Declared before the runner because members are initialized in this order: the runner's
  // initializer writes the script into this folder. The folder is also destroyed last.
  TempDir folder;
  GitRunner runner;
  explicit FakeGit(const std::string& body, GitRunner::Environment extra = {})
      : runner(std::move(extra), folder.writeScript("fake-git", body)) {}
};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool groupIsGone(pid_t group) {
  // Signal 0 sends nothing and only asks whether the target exists, and a negative id means a
  // whole process group. The call fails once no process of the group is left, which may take a
  // moment after the runner has answered, hence the waiting.
  return MainThread::iterateUntil([&] { return kill(-group, 0) != 0; }, 3000);
}

TEST(GitRunner, RawRunKeepsStandardOutputAndTrimsStandardError) {
  FakeGit git("printf 'x\\n'; printf '  a message \\n' >&2; exit 128");
  const auto result = blockOn(git.runner.runRaw({"status"}, git.folder.path(), 10));
  EXPECT_EQ(result, (GitResult{128, "x\n", "a message"}));
  // NUL bytes separate -z records and survive decoding; invalid bytes are replaced.
  FakeGit records("printf 'a\\0b\\377\\0'");
  // The length is given because the text holds NULs. The script prints five bytes, and the invalid
  // one grows to the three bytes of U+FFFD, which makes seven.
  EXPECT_EQ(blockOn(records.runner.runRaw({}, records.folder.path(), 10)).stdout, std::string("a\0b\xEF\xBF\xBD\0", 7));
}

TEST(GitRunner, RunReturnsOutputOrFailsWithTheBestText) {
  FakeGit ok("printf 'out\\n'");
  EXPECT_EQ(blockOn(ok.runner.run({}, ok.folder.path(), 10)), "out\n");
  // Nothing was written to standard error, so the failure carries standard output as it is, line
  // break included. When there is an error text, as in the next script, it is preferred, and
  // trimmed.
  FakeGit quietFailure("printf 'abc\\n'; exit 1");
  EXPECT_EQ(test::gitFailure(quietFailure.runner.run({}, quietFailure.folder.path(), 10)),
            GitError::commandFailed(1, "abc\n"));
  FakeGit loudFailure("printf 'abc\\n'; echo ' fatal: no ' >&2; exit 2");
  EXPECT_EQ(test::gitFailure(loudFailure.runner.run({}, loudFailure.folder.path(), 10)),
            GitError::commandFailed(2, "fatal: no"));
}

TEST(GitRunner, ArgumentsArriveUntouched) {
  FakeGit git("for a in \"$@\"; do printf '[%s]' \"$a\"; done");
  EXPECT_EQ(blockOn(git.runner.run({"add", "--", "-x", "a b", "it's", "\xC3\xA9"}, git.folder.path(), 10)),
            "[add][--][-x][a b][it's][\xC3\xA9]");
}

TEST(GitRunner, EnvironmentIsFixedAndExtraEntriesWin) {
  // ${HOME:+home} prints "home" when HOME is set and not empty, which shows that the inherited
  // environment still reaches git without the test depending on its value.
  const std::string body = "echo \"$GIT_TERMINAL_PROMPT $GIT_EDITOR $LC_ALL $GIT_LITERAL_PATHSPECS ${HOME:+home}\"";
  FakeGit plain(body);
  EXPECT_EQ(blockOn(plain.runner.run({}, plain.folder.path(), 10)), "0 true C 1 home\n");
  FakeGit extra(body, {{"LC_ALL", "fr_FR.UTF-8"}, {"GIT_TERMINAL_PROMPT", "1"}});
  EXPECT_EQ(blockOn(extra.runner.run({}, extra.folder.path(), 10)), "1 true fr_FR.UTF-8 1 home\n");
}

TEST(GitRunner, StandardInputIsEmptyAndNoOtherDescriptorIsInherited) {
  FakeGit git("cat; ls /proc/self/fd | wc -l");
  // cat reads end of file at once; ls sees 0, 1, 2 and its own listing descriptor.
  EXPECT_EQ(blockOn(git.runner.run({}, git.folder.path(), 10)), "4\n");
}

TEST(GitRunner, InputReachesStandardInputWhateverItsSize) {
  FakeGit git("wc -c");
  // Three megabytes are far more than a pipe holds, so the input can't be handed over in one go:
  // the runner has to keep writing while the script reads, then close the pipe so that wc sees the
  // end.
  const std::string input(3 * 1024 * 1024, 'x');
  const auto result = blockOn(git.runner.runRaw({}, git.folder.path(), 10, {}, input));
  EXPECT_EQ(result.stdout, std::to_string(input.size()) + "\n");
}

TEST(GitRunner, AMissingFolderOrProgramFailsAtOnce) {
  // The script would sleep as long as the time-out below. Neither is reached, since a launch that
  // fails must be reported at once.
  FakeGit git("sleep 30");
  const auto start = Clock::now();
  const auto failure = test::gitFailure(git.runner.runRaw({}, git.folder / "missing", 30));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), GitError::Case::commandFailed);
  EXPECT_EQ(failure->code(), -1);
  EXPECT_EQ(failure->text(), "No such file or directory");
  EXPECT_LT(secondsSince(start), 5);
  // Without git the user reads why, not the system's words for a missing file.
  GitRunner absent({}, git.folder / "no-git-here");
  EXPECT_EQ(test::gitFailure(absent.runRaw({}, git.folder.path(), 30)),
            GitError::commandFailed(-1, "git is not installed. Install git and try again."));
}

TEST(GitRunner, TimeOutStopsTheWholeGroupAndResumesTheCallerOnce) {
  // The shell writes its own process id, which the test then takes as the id of the group. One
  // sleep runs in the background and one in the foreground, so ending the shell alone would leave
  // children running.
  FakeGit git("echo $$ > pid; sleep 30 & sleep 30");
  int resumed = 0;
  std::optional<GitError> failure;
  // The coroutine reaches the captured variables through this lambda object, so the lambda is kept
  // in a variable that outlives the task. Calling a temporary lambda would leave the captures
  // dangling after the first suspension.
  auto caller = [&]() -> Task<void> {
    try {
      co_await git.runner.runRaw({}, git.folder.path(), 0.3);
    } catch (const GitError& error) {
      failure = error;
    }
    ++resumed;
  };
  const auto start = Clock::now();
  auto task = caller();
  ASSERT_TRUE(MainThread::iterateUntil([&] { return resumed > 0; }, 10000));
  EXPECT_LT(secondsSince(start), 2);
  EXPECT_EQ(failure, GitError::timeout());
  const pid_t group = std::stoi(test::readFile(git.folder / "pid"));
  EXPECT_TRUE(groupIsGone(group));
  // The condition is never true, so this just lets the main loop run a little longer: a second
  // resumption that came late would raise the count above 1.
  MainThread::iterateUntil([] { return false; }, 200);
  EXPECT_EQ(resumed, 1);
}

TEST(GitRunner, ASlowGitFirstOnPathTimesOut) {
  // The runner takes git from PATH; a slow stand-in placed first there is the one that runs.
  TempDir bin;
  bin.writeScript("git", "echo $$ > \"$0.pid\"; sleep 30");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  const std::string savedPath = getenv("PATH");
  setenv("PATH", (bin.path().string() + ":" + savedPath).c_str(), 1);
  GitRunner runner;
  // PATH is put back before anything is run: the runner settles on its executable when it is
  // constructed, and the rest of the process should not see the changed value.
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(runner.executable(), bin / "git");
  const auto start = Clock::now();
  EXPECT_EQ(test::gitFailure(runner.runRaw({"status"}, bin.path(), 0.3)), GitError::timeout());
  EXPECT_LT(secondsSince(start), 6);
  EXPECT_TRUE(groupIsGone(std::stoi(test::readFile(bin / "git.pid"))));
}

TEST(GitRunner, AGitThatIgnoresTerminationIsKilled) {
  // An ignored signal stays ignored in the children a shell starts, so SIGTERM ends neither the
  // loop nor its sleeps and only SIGKILL can. The 6 seconds leave room for the grace between the
  // two signals.
  FakeGit git("trap '' TERM; echo $$ > pid; while :; do sleep 0.1; done");
  const auto start = Clock::now();
  EXPECT_EQ(test::gitFailure(git.runner.runRaw({}, git.folder.path(), 0.2)), GitError::timeout());
  EXPECT_LT(secondsSince(start), 6);
  EXPECT_TRUE(groupIsGone(std::stoi(test::readFile(git.folder / "pid"))));
}

struct Lines {
  std::mutex lock;
  std::vector<std::string> seen;
  // The returned callback points back to this object, which must therefore outlive the stream. The
  // extra step runs after the lock is released, so whatever it sets off may come back here without
  // a deadlock.
  GitRunner::LineCallback callback(std::function<void()> afterEach = {}) {
    return [this, afterEach](const std::string& line) {
      {
        std::lock_guard guard(lock);
        seen.push_back(line);
      }
      if (afterEach) afterEach();
    };
  }
};

TEST(GitRunner, AGitEndedByASignalReportsTheSignalNumber) {
  struct Case {
    const char* body;
    std::int32_t code;
  };
  // A shell reports a child killed by SIGSEGV as 128 + 11 = 139. A git that exits with 139 by
  // itself keeps that code, while one really ended by the signal gives the plain signal number,
  // 11.
  for (const auto& c : {Case{"exit 3", 3}, Case{"exit 139", 139}, Case{"kill -SEGV $$", SIGSEGV},
                        Case{"kill -KILL $$", SIGKILL}}) {
    FakeGit git(c.body);
    EXPECT_EQ(blockOn(git.runner.runRaw({}, git.folder.path(), 10)).code, c.code) << c.body;
    Lines lines;
    EXPECT_EQ(blockOn(git.runner.stream({}, git.folder.path(), lines.callback())), c.code) << c.body;
  }
}

TEST(GitRunnerStream, DeliversEveryLineThenTheExitCode) {
  // Both outputs go to the same callback, in the order they were written: "done" comes from
  // standard error, between two pieces of standard output. The empty line is dropped, and "last",
  // which has no line break, is delivered when the output ends.
  FakeGit git("printf 'Cloning...\\rReceiving 10%%\\rReceiving 100%%\\n\\n'; printf 'done\\n' >&2; printf 'last'; exit 3");
  Lines lines;
  EXPECT_EQ(blockOn(git.runner.stream({"clone"}, git.folder.path(), lines.callback())), 3);
  EXPECT_EQ(lines.seen, (std::vector<std::string>{"Cloning...", "Receiving 10%", "Receiving 100%", "done", "last"}));
}

TEST(GitRunnerStream, AStopBeforeTheLaunchStopsGitRightAfterIt) {
  FakeGit git("echo $$ > pid; sleep 30");
  std::stop_source stop;
  stop.request_stop();
  Lines lines;
  const auto start = Clock::now();
  EXPECT_EQ(blockOn(git.runner.stream({}, git.folder.path(), lines.callback(), stop.get_token())), SIGTERM);
  // Well before git's 30 s, even when only the SIGKILL after the grace ends it.
  EXPECT_LT(secondsSince(start), 5);
}

TEST(GitRunnerStream, AStopWhileRunningEndsGit) {
  FakeGit git("echo started; sleep 30");
  std::stop_source stop;
  Lines lines;
  const auto start = Clock::now();
  // The stop is requested from inside the callback for the first line, so git is certainly running
  // by then.
  const auto code = blockOn(git.runner.stream({}, git.folder.path(), lines.callback([&] { stop.request_stop(); }),
                                              stop.get_token()));
  EXPECT_EQ(code, SIGTERM);
  EXPECT_EQ(lines.seen, std::vector<std::string>{"started"});
  // Well before git's 30 s, even when only the SIGKILL after the grace ends it.
  EXPECT_LT(secondsSince(start), 5);
}

TEST(GitRunnerStream, AMissingFolderOrProgramFailsToLaunch) {
  FakeGit git("exit 0");
  Lines lines;
  // A stream that can't start fails with an error instead of returning -1 as if it were an exit
  // code.
  EXPECT_EQ(test::gitFailure(git.runner.stream({}, git.folder / "missing", lines.callback())),
            GitError::commandFailed(-1, "No such file or directory"));
  GitRunner absent({}, git.folder / "no-git-here");
  EXPECT_EQ(test::gitFailure(absent.stream({}, git.folder.path(), lines.callback())),
            GitError::commandFailed(-1, "git is not installed. Install git and try again."));
}

}  // namespace
}  // namespace quor
