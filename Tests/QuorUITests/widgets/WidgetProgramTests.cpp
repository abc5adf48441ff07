// The brantic-widgets program as a desktop entry starts it: one window of the family's size per
// process, and a clear refusal of what does not exist.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "QuorKit/ChildProcess.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {
namespace {

TEST(WidgetProgram, RefusesAWidgetSizeThatDoesNotExist) {
  const auto output = shellOutput("'" QUOR_WIDGETS_PATH "' --kind QuickLaunch --family large 2>&1; echo \"exit $?\"");
  EXPECT_EQ(output, "brantic-widgets: Quick Launch has no large size\nexit 2\n");
  EXPECT_EQ(shellOutput("'" QUOR_WIDGETS_PATH "' --kind Weather 2>&1; echo \"exit $?\""),
            "brantic-widgets: No widget of the kind Weather\nexit 2\n");
}

TEST(WidgetProgram, ShowsOneWindowOfTheFamilysSizeNamedAfterTheWidget) {
  SpawnRequest request;
  request.arguments = {QUOR_WIDGETS_PATH, "--kind", "Tasks", "--family", "medium", "--preview"};
  request.base = EnvironmentBase::application;
  request.standardError = STDERR_FILENO;
  const pid_t widget = spawnChild(request);
  // The window of that process alone: other tests share the display, and a window of theirs
  // that goes while xdotool walks the tree ends its search early, so it is asked again.
  std::string window;
  for (int attempt = 0; attempt < 200 && window.empty(); ++attempt) {
    window = shellOutput("xdotool search --onlyvisible --pid " + std::to_string(widget) + " 2>/dev/null | head -1");
    if (window.empty()) usleep(100'000);
  }
  ASSERT_FALSE(window.empty());
  const auto id = window.substr(0, window.find('\n'));
  EXPECT_EQ(shellOutput("xdotool getwindowname " + id), "Tasks\n");
  EXPECT_NE(shellOutput("xdotool getwindowgeometry " + id).find("Geometry: 364x170"), std::string::npos);
  kill(widget, SIGTERM);
  int status = 0;
  waitpid(widget, &status, 0);
}

}  // namespace
}  // namespace quor::test
