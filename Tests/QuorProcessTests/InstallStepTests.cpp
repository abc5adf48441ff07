// Install steps run as services of the real process manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "ProcessTestSupport.hpp"
#include "ToolFailures.hpp"
#include "QuorCore/setup/InstallStep.hpp"

namespace quor {
namespace {

using test::eventually;

// Runs install steps through the fixture's process manager and checks the outcome each one ends
// with: done, failed or stopped by the user. Every command built here targets the same folder and
// project, and the tests count on that giving one service id whatever the command, so a step can
// collide with a running server or be stopped from outside by its id.
class InstallStepTest : public test::ServiceFixture {
 protected:
  ServiceTarget target(const std::string& body) {
    const auto folder = root.makeFolder("web");
    return ServiceTarget{ServiceKind::frontend, folder, std::nullopt,
                         "cd " + CommandBuilder::quote(folder.string()) + " && " + body, std::nullopt};
  }

  Task<InstallOutcome> install(const std::string& body) {
    const auto step = target(body);
    return runInstallStep(manager, step, "project", ProcessManager::id(step, "project"));
  }

  InstallOutcome finish(Task<InstallOutcome> task) {
    EXPECT_TRUE(eventually([&] { return task.isDone(); }));
    return task.result();
  }
};

TEST_F(InstallStepTest, RunsTheInstallToItsEndAndReportsItsFailure) {
  const auto marker = root / "web" / "installed";
  // The sleep keeps the marker from existing at once, so finding it afterwards shows that done was
  // reported only after the command ended.
  EXPECT_EQ(finish(install("sleep 0.2 && touch installed")), (InstallOutcome{InstallOutcome::Kind::done, ""}));
  EXPECT_TRUE(std::filesystem::exists(marker));
  // The failure text joins the exit code, 3, with the line quoted from the output.
  EXPECT_EQ(finish(install("echo 'npm ERR! missing' && exit 3")),
            (InstallOutcome{InstallOutcome::Kind::failed, "Exited with code 3: npm ERR! missing"}));
}

// npm closes a failed install with where its log went; the setup says what its report says failed.
TEST_F(InstallStepTest, AFailedInstallQuotesTheErrorNotTheInstallersClosingLine) {
  const auto& npm = *std::ranges::find_if(test::toolFailures(), [](const auto& failure) {
    return std::string_view(failure.tool).starts_with("npm");
  });
  root.write("web/npm-output.txt", npm.output);
  EXPECT_EQ(finish(install("cat npm-output.txt; exit 1")),
            (InstallOutcome{InstallOutcome::Kind::failed,
                            "Exited with code 1: npm error FetchError: request to https://registry.npmjs.org/express "
                            "failed, reason: connect ECONNREFUSED 127.0.0.1:443"}));
}

TEST_F(InstallStepTest, AStepWhoseServiceIsAlreadyRunningFailsAndLeavesTheServerAlone) {
  const auto server = target("echo serving && sleep 30");
  manager.start(server, "project");
  const auto id = ProcessManager::id(server, "project");
  ASSERT_TRUE(manager.isActive(id));

  EXPECT_EQ(finish(install("touch installed")),
            (InstallOutcome{InstallOutcome::Kind::failed, "Already running: stop it before installing."}));
  // The file would exist had the command run, so the refusal has to come before anything starts.
  EXPECT_FALSE(std::filesystem::exists(root / "web" / "installed"));
  EXPECT_TRUE(manager.isActive(id)) << "the user's server keeps running";
}

TEST_F(InstallStepTest, AUserStopEndsTheStepQuietly) {
  auto task = install("sleep 30");
  const auto id = ProcessManager::id(target("sleep 30"), "project");
  // Nothing is awaited here: the step must have started its service by the time install returns
  // its task.
  ASSERT_TRUE(manager.isActive(id));
  blockOn(manager.stop(id));
  // A stopped command does not count as failed, and its outcome carries no message.
  EXPECT_EQ(finish(std::move(task)), (InstallOutcome{InstallOutcome::Kind::userStopped, ""}));
}

}  // namespace
}  // namespace quor
