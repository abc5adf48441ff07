/*
 * Runs small scripts through SystemDeviceShell and checks what output comes back, what a failed
 * start gives, and which processes are left behind. Tests of captured output mostly use outputOf,
 * which blocks until the task is done. launchDetached hands back no result, so its tests watch the
 * files a script writes and the process table instead, polling until the expected state appears.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "QuorKit/Async.hpp"
#include "QuorProcess/SystemDeviceShell.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;

std::optional<std::string> outputOf(SystemDeviceShell& shell, std::vector<std::string> arguments) {
  return blockOn(shell.output(std::move(arguments)));
}

// A process id written by a script, once the file is complete.
pid_t waitForPid(const std::filesystem::path& file) {
  // Stays 0 if the file is never completed. Callers must check for that before they signal the
  // pid, because kill with 0 reaches the caller's own process group.
  pid_t pid = 0;
  MainThread::iterateUntil(
      [&] {
        const auto text = test::readFile(file);
        // The line feed is written last, so without this check a partial "12" of "1234\n" could be
        // taken for a pid.
        if (text.empty() || text.back() != '\n') return false;
        pid = std::stoi(text);
        return true;
      },
      5000);
  return pid;
}

bool processGone(pid_t pid) { return kill(pid, 0) != 0; }

TEST(SystemDeviceShell, OutputIsStandardOutputOnly) {
  test::TempDir folder;
  SystemDeviceShell shell;
  struct Case {
    std::string name;
    std::string body;
    std::optional<std::string> expected;
  };
  // A failing tool that prints only to standard error gives an empty string, not nullopt. The
  // octal byte 377 comes back as the three-byte replacement character U+FFFD. "$HOME" arrives
  // unexpanded and "x y" stays one argument, so no shell reads the arguments on the way.
  const std::vector<Case> cases{
      {"plain", "echo one; echo two", "one\ntwo\n"},
      {"standard error only, failing", "echo oops >&2; exit 1", ""},
      {"invalid UTF-8", R"(printf 'a\377b\n')", "a\xEF\xBF\xBD" "b\n"},
      {"arguments one by one", R"(printf '[%s]' "$@")", "[x y][$HOME]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto script = folder.writeScript(c.name, c.body);
    EXPECT_EQ(outputOf(shell, {script.string(), "x y", "$HOME"}), c.expected);
  }
}

TEST(SystemDeviceShell, AToolThatCannotStartGivesNone) {
  test::TempDir folder;
  // The file exists but cannot be executed, a second way for a start to fail besides a missing
  // path.
  const auto notExecutable = folder.write("plain-file", "echo hi\n");
  SystemDeviceShell shell;
  EXPECT_EQ(outputOf(shell, {(folder / "missing").string()}), std::nullopt);
  EXPECT_EQ(outputOf(shell, {notExecutable.string()}), std::nullopt);
}

TEST(SystemDeviceShell, OutputResumesOnTheMainThread) {
  SystemDeviceShell shell;
  const auto mainThread = std::this_thread::get_id();
  std::thread::id resumedOn;
  // The coroutine reads its captures through this lambda object, so the lambda needs a name that
  // outlives the blockOn below.
  auto check = [&]() -> Task<void> {
    std::vector<std::string> arguments{"/bin/echo", "hi"};
    co_await shell.output(arguments);
    resumedOn = std::this_thread::get_id();
  };
  blockOn(check());
  EXPECT_EQ(resumedOn, mainThread);
}

TEST(SystemDeviceShell, AHangingToolEndsAtTheDeadlineWithWhatItPrinted) {
  test::TempDir folder;
  const auto hanging = folder.writeScript("hang", "echo first; exec sleep 120");
  // Ignores the polite request; only the stronger signal about 2 s later ends it.
  const auto stubborn = folder.writeScript("stubborn", "trap '' TERM; echo first; while :; do sleep 1; done");
  // Long enough for a busy machine to start the script, far shorter than its sleep.
  SystemDeviceShell shell(2s);
  for (const auto& script : {hanging, stubborn}) {
    SCOPED_TRACE(script.filename().string());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(outputOf(shell, {script.string()}), "first\n");
    // Well under the 120 s sleep, so passing means the deadline ended the tool and not the sleep
    // itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
  }
}

TEST(SystemDeviceShell, AGrandchildHoldingThePipeDoesNotHoldTheCaller) {
  test::TempDir folder;
  const auto pidFile = folder / "grandchild.pid";
  // The grandchild leaves the tool's process group and keeps standard output open.
  const auto script = folder.writeScript(
      "escape", "echo first\nsetsid sh -c 'echo $$ > \"$1\"; exec sleep 120' sh " + pidFile.string() +
                    " &\nwait");
  // The script's final wait keeps the tool alive until this deadline, while the grandchild still
  // holds the pipe.
  SystemDeviceShell shell(2s);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(outputOf(shell, {script.string()}), "first\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
  const pid_t grandchild = waitForPid(pidFile);
  ASSERT_GT(grandchild, 0);
  // The grandchild is outside the tool's group and would otherwise sleep on for the rest of its
  // 120 s.
  kill(grandchild, SIGKILL);
}

TEST(SystemDeviceShell, LaunchDetachedLeavesNoZombie) {
  test::TempDir folder;
  const auto pidFile = folder / "tool.pid";
  const auto marker = folder / "ran";
  // The pid is written last, so once waitForPid returns it the marker must already exist.
  const auto script = folder.writeScript("tool", "echo noise; echo noise >&2; touch \"$2\"; echo $$ > \"$1\"");
  SystemDeviceShell shell;
  shell.launchDetached({script.string(), pidFile.string(), marker.string()});
  const pid_t pid = waitForPid(pidFile);
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(std::filesystem::exists(marker));
  // A zombie still answers signal 0; a reaped child does not.
  EXPECT_TRUE(MainThread::iterateUntil([&] { return processGone(pid); }, 5000));
}

// Every process whose parent is this one, zombies included, from the process table.
std::set<pid_t> ownChildren() {
  std::set<pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const auto name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto stat = test::readFile(entry.path() / "stat");
    // The process name stands in parentheses and may itself contain spaces or a ")", so parsing
    // starts after the last one: "42 (a) b) S 7" gives state S and parent 7.
    const auto close = stat.rfind(')');
    char state = 0;
    long parent = 0;
    if (close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &parent) == 2 &&
        parent == getpid())
      children.insert(std::stoi(name));
  }
  return children;
}

TEST(SystemDeviceShell, LaunchDetachedOfAMissingToolDoesNothing) {
  SystemDeviceShell shell;
  // Compared with a snapshot and not with an empty set, since this process may already have other
  // children.
  const auto before = ownChildren();
  shell.launchDetached({"/nonexistent/tool", "arg"});
  // No child is left, neither running nor as a zombie nobody reaps.
  EXPECT_TRUE(MainThread::iterateUntil([&] { return ownChildren() == before; }, 5000));
  EXPECT_EQ(ownChildren(), before);
}

}  // namespace
}  // namespace quor
