#include <gtest/gtest.h>

#include "QuorTerminal/TerminalTabs.hpp"
#include "TerminalTestSupport.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {
namespace {

using TerminalTabsTest = TerminalTest;

std::vector<std::string> idsOf(const TerminalTabs& tabs) {
  std::vector<std::string> ids;
  for (const auto& session : tabs.sessions()) ids.push_back(session->id());
  return ids;
}

TEST_F(TerminalTabsTest, OpeningSelectsTheNewTabAndClosingFallsBackToTheLastOneLeft) {
  TempDir root;
  TerminalTabs tabs;
  const auto a = tabs.open(root.path())->id();
  const auto b = tabs.open(root.path())->id();
  const auto c = tabs.open(root.path())->id();
  EXPECT_EQ(idsOf(tabs), (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(tabs.selectedID(), c);

  tabs.close(a);
  EXPECT_EQ(tabs.selectedID(), c);
  tabs.close(c);
  EXPECT_EQ(tabs.selectedID(), b);
  tabs.close(b);
  EXPECT_TRUE(tabs.sessions().empty());
  EXPECT_EQ(tabs.selectedID(), std::nullopt);
}

TEST_F(TerminalTabsTest, ClosingTheSelectedMiddleTabSelectsTheLastAndUnknownIdsChangeNothing) {
  TempDir root;
  TerminalTabs tabs;
  const auto a = tabs.open(root.path())->id();
  const auto b = tabs.open(root.path())->id();
  const auto c = tabs.open(root.path())->id();
  tabs.setSelectedID(b);

  int notifications = 0;
  tabs.signalSessionsChanged().connect([&] { ++notifications; });
  tabs.signalSelectedIDChanged().connect([&] { ++notifications; });
  tabs.close("no-such-tab");
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(idsOf(tabs), (std::vector<std::string>{a, b, c}));

  tabs.close(b);
  EXPECT_EQ(idsOf(tabs), (std::vector<std::string>{a, c}));
  EXPECT_EQ(tabs.selectedID(), c);
}

TEST_F(TerminalTabsTest, ClosedTabsEndTheirShellsWithoutLeavingZombies) {
  TempDir root;
  TerminalTabs tabs;
  const auto first = tabs.open(root.path());
  const auto second = tabs.open(root.path());
  TerminalWindow shown(first);
  const pid_t firstShell = first->shellPID();
  const pid_t secondShell = second->shellPID();
  ASSERT_TRUE(waitUntilReady(*first));

  tabs.close(first->id());
  EXPECT_FALSE(first->isAlive());
  tabs.closeAll();
  EXPECT_TRUE(tabs.sessions().empty());
  EXPECT_EQ(tabs.selectedID(), std::nullopt);
  EXPECT_FALSE(second->isAlive());
  EXPECT_TRUE(waitFor([&] { return processReaped(firstShell) && processReaped(secondShell); }));
}

TEST_F(TerminalTabsTest, ASessionDroppedWhileItsShellRunsIsStillReaped) {
  TempDir root;
  pid_t shell = 0;
  {
    TerminalTabs tabs;
    shell = tabs.open(root.path())->shellPID();
    ASSERT_GT(shell, 0);
    tabs.close(tabs.sessions().front()->id());  // the list held the only reference
  }
  EXPECT_TRUE(waitFor([&] { return processReaped(shell); }));
}

TEST_F(TerminalTabsTest, AnEndedShellStaysListedAndSelectable) {
  TempDir root;
  TerminalTabs tabs;
  const auto ended = tabs.open(root.makeFolder("api"));
  const auto other = tabs.open(root / "api");
  EXPECT_EQ(ended->title(), "api");
  EXPECT_EQ(other->title(), "api");
  ended->send("exit\n");
  ASSERT_TRUE(waitFor([&] { return !ended->isAlive(); }));
  EXPECT_EQ(tabs.sessions().size(), 2u);
  tabs.setSelectedID(ended->id());
  EXPECT_EQ(tabs.selectedID(), ended->id());
}

TEST_F(TerminalTabsTest, AnyForegroundProgramLooksOnlyAtLiveSessions) {
  TempDir root;
  TerminalTabs tabs;
  EXPECT_FALSE(tabs.anyForegroundProgram());
  const auto idle = tabs.open(root.path());
  const auto busy = tabs.open(root.path());
  TerminalWindow shownIdle(idle);
  TerminalWindow shownBusy(busy);
  ASSERT_TRUE(waitUntilReady(*idle));
  ASSERT_TRUE(waitUntilReady(*busy));
  EXPECT_FALSE(tabs.anyForegroundProgram());

  busy->send("sleep 1000\n");
  EXPECT_TRUE(waitFor([&] { return tabs.anyForegroundProgram(); }));
  busy->terminate();
  EXPECT_FALSE(tabs.anyForegroundProgram());

  tabs.closeAll();
  EXPECT_FALSE(tabs.anyForegroundProgram());
}

}  // namespace
}  // namespace quor::test
