// The brantic-widgets program as a desktop entry starts it: one window of the family's size per
// process, and a clear refusal of what does not exist.
#include <gtest/gtest.h>

#include <sys/wait.h>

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
  const pid_t widget = spawnChild(request);
  // The window of that process alone: other tests share the display.
  const auto window = shellOutput("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(widget) + " 2>/dev/null | head -1");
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
