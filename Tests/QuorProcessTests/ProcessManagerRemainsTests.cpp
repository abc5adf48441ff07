#include <gtest/gtest.h>

#include <string>

#include "ProcessTestSupport.hpp"

namespace quor {
namespace {

using test::eventually;

// A service whose shell exits by itself while a child it started stays in its group and
// ignores SIGTERM: the child must not outlive the run, out of reach of any later stop.
class ProcessManagerRemainsTest : public test::ServiceFixture {
 protected:
  void SetUp() override { root.writeScript("stubborn.sh", "trap '' TERM\necho $$ > ../stubborn.pid\nexec sleep 60\n"); }

  pid_t stubbornChild() {
    pid_t pid = 0;
    eventually([&] {
      const auto text = test::readFile(root / "stubborn.pid");
      if (text.empty() || text.back() != '\n') return false;
      pid = std::stoi(text);
      return true;
    });
    return pid;
  }
};

TEST_F(ProcessManagerRemainsTest, AChildLeftByAnExitingShellIsEndedAndTheStateKeepsItsText) {
  struct Case {
    std::string name;
    std::string body;
    ServiceState expected;
  };
  const std::vector<Case> cases{
      {"clean exit", "../stubborn.sh & until [ -e ../stubborn.pid ]; do sleep 0.02; done; echo bye; exit 0",
       ServiceState::stopped()},
      {"failing exit", "../stubborn.sh & until [ -e ../stubborn.pid ]; do sleep 0.02; done; echo broken; exit 3",
       ServiceState::failed("Exited with code 3: broken")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(root / "stubborn.pid");
    const auto id = start(c.body, "app-" + std::to_string(&c - cases.data()));
    const pid_t child = stubbornChild();
    ASSERT_GT(child, 0);
    ASSERT_TRUE(eventually([&] { return ended(id); }));
    EXPECT_EQ(state(id), c.expected);

    // The process table decides, not the state: SIGTERM is ignored, SIGKILL follows.
    EXPECT_TRUE(eventually([&] { return !test::isRunning(child); }));
    EXPECT_EQ(manager.runningCount(), 0);
  }
}

TEST_F(ProcessManagerRemainsTest, AManagerThatGoesAwayTakesTheRemainsWithIt) {
  pid_t child = 0;
  {
    ProcessManager patient(std::chrono::seconds(60));
    const auto folder = root.makeFolder("app");
    const ServiceTarget target{ServiceKind::backend, folder, std::nullopt,
                               "../stubborn.sh & until [ -e ../stubborn.pid ]; do sleep 0.02; done; exit 0",
                               std::nullopt};
    patient.start(target, "project");
    const auto id = ProcessManager::id(target, "project");
    child = stubbornChild();
    ASSERT_GT(child, 0);
    ASSERT_TRUE(eventually([&] { return !patient.states().at(id).isActive(); }));
    ASSERT_TRUE(test::isRunning(child));
  }
  EXPECT_TRUE(eventually([&] { return !test::isRunning(child); }, 5000));
}

// A daemon a service starts leaves its group and session (`setsid -f` forks twice): it still
// ends with the service, whether the user stops it or it exits by itself.
TEST_F(ProcessManagerRemainsTest, ADaemonAServiceStartedEndsWithTheService) {
  root.writeScript("daemon.sh", "echo $$ > ../daemon.pid\nexec sleep 3000\n");
  const std::string daemonize = "setsid -f ../daemon.sh; until [ -e ../daemon.pid ]; do sleep 0.02; done; ";
  struct Case {
    std::string name;
    std::string body;
    bool stoppedByUser;
  };
  const std::vector<Case> cases{
      {"stopped", daemonize + "echo up; exec sleep 60", true},
      {"exits by itself", daemonize + "exit 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(root / "daemon.pid");
    const auto id = start(c.body, "app-" + std::to_string(&c - cases.data()));
    ASSERT_TRUE(eventually([&] { return test::readFile(root / "daemon.pid").ends_with("\n"); }));
    const pid_t daemon = std::stoi(test::readFile(root / "daemon.pid"));
    if (c.stoppedByUser) {
      ASSERT_TRUE(eventually([&] { return logHas(id, "up"); }));
      ASSERT_TRUE(test::isRunning(daemon));
      blockOn(manager.stop(id));
      EXPECT_EQ(state(id), ServiceState::stopped());
      EXPECT_FALSE(test::isRunning(daemon));
    } else {
      ASSERT_TRUE(eventually([&] { return ended(id); }));
      EXPECT_EQ(state(id), ServiceState::stopped());
      EXPECT_TRUE(eventually([&] { return !test::isRunning(daemon); }, 5000));
    }
  }
}

}  // namespace
}  // namespace quor
