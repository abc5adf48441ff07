/*
 * Runs real programs, mostly /bin/sh scripts, through runCapturing and checks what comes back:
 * output, exit status, and how a deadline, a stop request, a missing executable or a lack of
 * descriptors ends the run. Small helpers build the request, and a test adds a folder or
 * environment where it needs one. Tests that change signals or descriptors of their own process
 * undo it or work in a forked child. The last test checks which login shell is picked and runs its
 * command line through the same call.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/LoginShell.hpp"
#include "TestEnvironment.hpp"

using namespace std::chrono_literals;

namespace quor {
namespace {

SpawnRequest running(std::vector<std::string> arguments) {
  SpawnRequest request;
  request.arguments = std::move(arguments);
  return request;
}

SpawnRequest shell(const std::string& script) { return running({"/bin/sh", "-c", script}); }

TEST(ChildProcess, CapturesOutputStatusAndRunsInTheGivenFolderAndEnvironment) {
  test::TempDir dir;
  auto request = shell("pwd; echo \"$GREETING\"; echo oops >&2; exit 4");
  request.directory = dir.path();
  request.environment = {{"GREETING", "hello"}};
  auto run = runCapturing(request, 10s, true);
  EXPECT_EQ(run.standardOutput, dir.path().string() + "\nhello\n");
  EXPECT_EQ(run.standardError, "oops\n");
  EXPECT_EQ(run.exitCode(), 4);
  EXPECT_FALSE(run.timedOut);
}

TEST(ChildProcess, TheChildStartsCleanInAGroupOfItsOwn) {
  // A descriptor of ours that would be inherited without the explicit close.
  const int leaky = dup(STDERR_FILENO);
  // An ignored signal stays ignored across exec, unlike a handled one, so without a reset in the
  // child SIGPIPE would show up in its SigIgn mask.
  signal(SIGPIPE, SIG_IGN);
  // The masks are read by the shell's own process once it has become grep: a shell waiting for a
  // child blocks every signal for a moment, which a look from that child may catch.
  auto run = runCapturing(shell("[ -e /proc/$$/fd/" + std::to_string(leaky) + " ] && echo leaked || echo closed; "
                                "ps -o pgid= -p $$; ps -o sid= -p $$; echo $$; "
                                "exec grep -E '^Sig(Blk|Ign)' /proc/$$/status"),
                          10s);
  signal(SIGPIPE, SIG_DFL);
  close(leaky);
  std::istringstream lines(run.standardOutput);
  std::string fds, pgid, sid, pid, blocked, ignored;
  std::getline(lines, fds);
  std::getline(lines, pgid);
  std::getline(lines, sid);
  std::getline(lines, pid);
  std::getline(lines, blocked);
  std::getline(lines, ignored);
  EXPECT_EQ(fds, "closed");
  // ps may pad its numbers with spaces, which stoi skips. Both ids equal to the shell's pid mean
  // that it leads its own group and its own session.
  EXPECT_EQ(std::stoi(pgid), std::stoi(pid));
  EXPECT_EQ(std::stoi(sid), std::stoi(pid));
  // The classic signals 1 to 31; the C library keeps some real-time ones for itself.
  auto classic = [](const std::string& line) { return std::stoull(line.substr(8), nullptr, 16) & 0x7fffffffULL; };
  EXPECT_EQ(classic(blocked), 0u) << blocked;
  // "SigIgn:" and a tab are the 8 characters cut off, and signal n is bit n-1 of the hex mask
  // after them: an inherited SIGPIPE, number 13, would leave 0x1000.
  EXPECT_EQ(classic(ignored), 0u) << ignored;
}

TEST(ChildProcess, ADeadlineEndsAToolWhoseGrandchildKeepsThePipeOpen) {
  // The grandchild leaves the group and ignores SIGTERM, holding stdout open for a minute.
  auto start = std::chrono::steady_clock::now();
  auto run = runCapturing(shell("echo first; trap '' TERM; setsid sleep 60 & sleep 60"), 200ms, false, {},
                          300ms);
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.standardOutput, "first\n");
  // Reading until the pipe closes would take the grandchild's full minute.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  // The shell ignores SIGTERM as well, so it takes SIGKILL to end it: 128 + 9 = 137.
  EXPECT_EQ(run.exitCode(), 137);
  ASSERT_TRUE(run.exit);
  EXPECT_EQ(run.exit->signal, SIGKILL);
}

TEST(ChildProcess, AStopRequestEndsTheRunLikeADeadline) {
  std::stop_source stop;
  std::thread([&] {
    std::this_thread::sleep_for(100ms);
    stop.request_stop();
  }).detach();
  // With no deadline, only the stop request can end the run before the sleep does. Nothing here
  // ignores SIGTERM, so the code is 128 + 15 = 143.
  auto run = runCapturing(shell("sleep 60"), std::nullopt, false, stop.get_token());
  EXPECT_TRUE(run.cancelled);
  EXPECT_EQ(run.exitCode(), 143);
}

TEST(ChildProcess, AMissingExecutableFailsWithItsRealError) {
  try {
    runCapturing(running({"/no/such/tool"}), 1s);
    FAIL() << "expected an error";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOENT);
  }
}

TEST(ChildProcess, RunningOutOfDescriptorsLeaksNone) {
  // In a child with room for exactly one pipe: the second pipe fails, and the first must not stay.
  const pid_t child = fork();
  if (child == 0) {
    // Descriptors 0 to 2 stay, so the first pipe takes 3 and 4. The limit of 5 set below is one
    // above the highest number allowed.
    close_range(3, ~0U, 0);
    rlimit room{};
    if (getrlimit(RLIMIT_NOFILE, &room) != 0) _exit(3);
    room.rlim_cur = 5;
    if (setrlimit(RLIMIT_NOFILE, &room) != 0) _exit(3);
    try {
      runCapturing(shell("true"), 1s, true);
      // _exit skips the exit handlers and the unflushed output that fork copied from the test
      // program.
      _exit(2);
    } catch (const std::system_error& error) {
      if (error.code().value() != EMFILE) _exit(4);
    }
    const bool closed = fcntl(3, F_GETFD) == -1 && fcntl(4, F_GETFD) == -1;
    _exit(closed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: descriptors left open, 2: no failure, 4: another error";
}

TEST(LoginShell, TakesOnlyShellsThatSpeakPosixQuoting) {
  auto everything = [](const std::string&) { return true; };
  auto onlySh = [](const std::string& path) { return path == "/bin/sh"; };
  struct Case {
    std::string passwordShell;
    bool allExecutable;
    std::string chosen;
  };
  // Fish, nologin, an empty entry and a name without a path all give way to bash. In the last row
  // only /bin/sh counts as executable, so bash is passed over too.
  for (const auto& c : std::vector<Case>{{"/usr/bin/zsh", true, "/usr/bin/zsh"},
                                         {"/bin/dash", true, "/bin/dash"},
                                         {"/usr/bin/fish", true, "/bin/bash"},
                                         {"/usr/sbin/nologin", true, "/bin/bash"},
                                         {"", true, "/bin/bash"},
                                         {"zsh", true, "/bin/bash"},
                                         {"/usr/bin/fish", false, "/bin/sh"}}) {
    EXPECT_EQ(LoginShell::choose(c.passwordShell, c.allExecutable ? std::function<bool(const std::string&)>(everything)
                                                                   : onlySh),
              c.chosen)
        << c.passwordShell;
  }
  auto arguments = LoginShell::commandArguments("echo hi");
  ASSERT_EQ(arguments.size(), 3u);
  EXPECT_EQ(arguments[1], "-lc");
  EXPECT_EQ(runCapturing(running(arguments), 10s).standardOutput, "hi\n");
}

}  // namespace
}  // namespace quor
