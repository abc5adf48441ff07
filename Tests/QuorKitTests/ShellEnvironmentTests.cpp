/*
 * Checks how the environment of a user's login shell is read and combined with the application's
 * own. Parsing and merging are tested on fixed entries, with no process started. The reading
 * itself runs real shells on a temporary home, whose .bashrc gets extra lines before the shell
 * starts, and gives either entries or the text of a failure. The last test covers the command line
 * that carries a resolved PATH into another login shell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/ShellEnvironment.hpp"
#include "SkeletonHome.hpp"
#include "TestEnvironment.hpp"

using namespace std::chrono_literals;

namespace quor {
namespace {

using ShellEnvironment::Entries;

// The "=" is part of the match, so PATH does not find PATHS=x. A missing name gives "<unset>",
// which differs from a variable set to nothing.
std::string valueOf(const Entries& entries, const std::string& name) {
  auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry.starts_with(name + "="); });
  return found == entries.end() ? std::string("<unset>") : found->substr(name.size() + 1);
}

// A login shell that is not interactive, as a comparison for what ShellEnvironment::read finds in
// the same home.
std::string nonInteractiveLoginPath(const test::SkeletonHome& home) {
  SpawnRequest request;
  request.arguments = {"/bin/bash", "-lc", "printf %s \"$PATH\""};
  request.environment = {home.homeVariable()};
  return runCapturing(request, 20s).standardOutput;
}

TEST(ShellEnvironment, ReadsTheEntriesBetweenTheMarkers) {
  using namespace std::string_literals;
  struct Case {
    std::string output;
    std::optional<Entries> entries;
  };
  // Entries end in a NUL, so a value may hold a newline. The s suffix keeps those NULs in the
  // string; a plain literal would be cut at the first. Entries without a name or an "=" are
  // dropped, while a missing marker or a block without PATH gives no entries at all.
  const std::vector<Case> cases{
      {"Welcome!\nM"s + "A=1\0PATH=/bin:/usr/bin\0"s + "M\nBye\n",
       Entries{"A=1", "PATH=/bin:/usr/bin"}},
      {"M"s + "TWO=line\nline\0EQ=a=b\0PATH=/bin\0"s + "M", Entries{"TWO=line\nline", "EQ=a=b", "PATH=/bin"}},
      {"M"s + "=nameless\0no-equals\0\0PATH=/bin\0"s + "M", Entries{"PATH=/bin"}},
      {"M"s + "PATH=/bin\0"s, std::nullopt},
      {"PATH=/bin\0"s, std::nullopt},
      {"M"s + "HOME=/home/u\0"s + "M", std::nullopt},
  };
  for (const auto& item : cases) EXPECT_EQ(ShellEnvironment::entriesBetween(item.output, "M"), item.entries) << item.output;
}

// DISPLAY goes back to :0, and WAYLAND_DISPLAY is dropped because the application has none. PATH
// and NVM_DIR stay the shell's.
TEST(ShellEnvironment, SessionVariablesKeepTheApplicationsValues) {
  const Entries shell{"PATH=/nvm/bin:/usr/bin", "NVM_DIR=/home/u/.nvm", "DISPLAY=:9", "WAYLAND_DISPLAY=wayland-9",
                      "SHLVL=2", "PWD=/home/u"};
  const Entries application{"PATH=/usr/bin", "DISPLAY=:0", "SSH_AUTH_SOCK=/run/agent", "SHLVL=0", "PWD=/srv",
                            "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/bus"};
  EXPECT_EQ(ShellEnvironment::merged(shell, application),
            (Entries{"PATH=/nvm/bin:/usr/bin", "NVM_DIR=/home/u/.nvm", "DISPLAY=:0", "SSH_AUTH_SOCK=/run/agent",
                     "SHLVL=0", "PWD=/srv", "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/bus"}));
}

TEST(ShellEnvironment, FindsWhatTheStockBashrcSetsUpAtItsEnd) {
  if (!test::SkeletonHome::available()) GTEST_SKIP() << "no /etc/skel on this system";
  test::SkeletonHome home;
  home.appendToBashrc("export TWO_LINES=\"first\nsecond\"\n");
  const auto tools = home.toolFolder().string();
  // Were the tool folder already on this path, the PATH check below would pass without showing
  // anything.
  ASSERT_EQ(nonInteractiveLoginPath(home).find(tools), std::string::npos) << "the fixture shows the fault";

  const auto reading = ShellEnvironment::read({"/bin/bash", {home.homeVariable()}, 20s});
  ASSERT_TRUE(reading.entries) << reading.failure;
  EXPECT_TRUE(valueOf(*reading.entries, "PATH").starts_with(tools + ":")) << valueOf(*reading.entries, "PATH");
  EXPECT_EQ(valueOf(*reading.entries, "TWO_LINES"), "first\nsecond");
  EXPECT_EQ(valueOf(*reading.entries, "HOME"), home.path().string());
}

TEST(ShellEnvironment, ReadsThroughAShellThatIsNotBash) {
  test::TempDir home;
  const auto reading = ShellEnvironment::read({"/bin/sh", {{"HOME", home.path().string()}}, 20s});
  ASSERT_TRUE(reading.entries) << reading.failure;
  EXPECT_NE(valueOf(*reading.entries, "PATH"), "<unset>");
}

// Each start file records its shell and leaves a job behind; whatever it does, the reading ends
// within its limit and nothing of the group stays.
TEST(ShellEnvironment, HostileStartFilesLeaveNoProcessBehind) {
  if (!test::SkeletonHome::available()) GTEST_SKIP() << "no /etc/skel on this system";
  struct Case {
    std::string name;
    std::string bashrcEnd;
    std::chrono::milliseconds limit;
    bool readable;
    std::string failure;
  };
  // The pid is written before each case's own lines, so it is there even when the shell then hangs
  // or exits. The job's output goes to /dev/null so that it does not hold the shell's output open;
  // only the third case does that.
  const std::string recordAndLeaveAJob = "echo $$ > \"$HOME/shell.pid\"; sleep 300 >/dev/null 2>&1 &\n";
  // Nothing ever writes to the first case's fifo, so the shell blocks until the 500 ms run out.
  // The printed PATH=/nowhere must not be taken for an entry.
  const std::vector<Case> cases{
      {"waits for input", "mkfifo \"$HOME/input\"; read -r answer < \"$HOME/input\"\n", 500ms, false,
       "no answer within 0.5 s"},
      {"prints to both streams", "echo Welcome; echo 'PATH=/nowhere'; echo warning >&2\n", 20s, true, ""},
      {"keeps the output open", "sleep 300 &\n", 20s, true, ""},
      {"exits with an error", "exit 3\n", 20s, false, "it exited with code 3 first"},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    test::SkeletonHome home;
    home.appendToBashrc(recordAndLeaveAJob + item.bashrcEnd);
    const auto reading = ShellEnvironment::read({"/bin/bash", {home.homeVariable()}, item.limit, 300ms});
    EXPECT_EQ(reading.entries.has_value(), item.readable);
    EXPECT_EQ(reading.failure, item.failure);
    if (reading.entries) {
      EXPECT_TRUE(valueOf(*reading.entries, "PATH").starts_with(home.toolFolder().string()));
    }

    const pid_t shell = std::stoi(test::readFile(home.path() / "shell.pid"));
    // The shell's pid serves as the id of its process group. The check is repeated because the
    // group's processes may take a moment to disappear.
    EXPECT_TRUE(MainThread::iterateUntil([&] { return !groupIsAlive(shell); }, 10000));
  }
}

TEST(LoginShell, PutsTheResolvedPathBackAfterTheLoginProfile) {
  const std::string printPath = "printf %s \"$PATH\"";
  // With no resolved path the command comes back unchanged.
  EXPECT_EQ(LoginShell::commandLine(printPath, std::nullopt), printPath);
  // The apostrophe and the space would break the command if the path were not quoted for the
  // shell.
  const std::string resolved = "/opt/it's tools/bin:/usr/bin";
  SpawnRequest request;
  request.arguments = {"/bin/sh", "-lc", LoginShell::commandLine(printPath, resolved)};
  const auto path = runCapturing(request, 20s).standardOutput;
  // The trailing colon shows that the resolved path is put in front of the profile's PATH and does
  // not replace it.
  EXPECT_TRUE(path.starts_with(resolved + ":")) << path;
}

}  // namespace
}  // namespace quor
