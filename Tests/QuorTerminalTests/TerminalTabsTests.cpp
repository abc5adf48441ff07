/*
 * Opens real shells through TerminalTabs and checks its list of sessions, its selection and the
 * fate of the shell processes as tabs close. The tests open tabs in a temporary folder, act on
 * them, then read back ids, selection and process state. List and selection are compared at once,
 * while the end of a process is polled with waitFor, since the system ends and reaps it in its own
 * time. A test that reads the screen shows the session in a TerminalWindow and waits for its
 * prompt before sending more.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuorTerminal/TerminalTabs.hpp"
#include "TerminalTestSupport.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {
namespace {

using TerminalTabsTest = TerminalTest;

// Keeps the list's order, so comparing two results checks the order of the tabs as well as which
// ones are there.
std::vector<std::string> idsOf(const TerminalTabs& tabs) {
  std::vector<std::string> ids;
  for (const auto& session : tabs.sessions()) ids.push_back(session->id());
  return ids;
}

// Three tabs A, B, C opened in that order; `closes` names the tabs closed one after another and
// `selections` the selection after each close ('-': none).
struct CloseCase {
  const char* rule;
  char selected;
  std::string closes;
  // Needs an entry for each letter of `closes`, as both are read at the same step. "ACB" with
  // "CB-" reads: closing A keeps C, closing C selects B, closing B leaves none.
  std::string selections;
};

// The third case tells "last" from "nearest": closing the selected A leaves B and C, and the
// selection goes to C although B stood next to A.
TEST_F(TerminalTabsTest, ClosingMovesAClosedSelectionToTheLastTabLeft) {
  const std::vector<CloseCase> cases{
      {"another tab, then the selected last, then the only one", 'C', "ACB", "CB-"},
      {"the selected middle tab gives way to the last, not a neighbour", 'B', "B", "C"},
      {"the selected first tab gives way to the last", 'A', "A", "C"},
      {"closing an unselected last tab keeps the selection", 'A', "C", "A"},
  };
  TempDir root;
  for (const auto& testCase : cases) {
    // Fresh tabs for every case, so no selection or leftover session carries over; the folder can
    // be shared because it is just where the shells start.
    TerminalTabs tabs;
    std::map<char, std::string> ids;
    for (const char name : std::string("ABC")) ids[name] = tabs.open(root.path())->id();
    EXPECT_EQ(tabs.selectedID(), ids['C']) << "opening selects the new tab";
    tabs.setSelectedID(ids[testCase.selected]);
    for (std::size_t step = 0; step < testCase.closes.size(); ++step) {
      tabs.close(ids[testCase.closes[step]]);
      const char expected = testCase.selections[step];
      // The conditional looks up `ids` for letters alone; a lookup of '-' would add an empty id to
      // the map.
      EXPECT_EQ(tabs.selectedID(), expected == '-' ? std::nullopt : std::optional(ids[expected]))
          << testCase.rule << ", step " << step;
    }
  }
}

TEST_F(TerminalTabsTest, OpeningListsInOrderAndAnUnknownIdChangesNothing) {
  TempDir root;
  TerminalTabs tabs;
  std::vector<std::string> opened;
  for (int count = 0; count < 3; ++count) opened.push_back(tabs.open(root.path())->id());
  EXPECT_EQ(idsOf(tabs), opened);

  // One counter serves both signals, so zero proves that neither fired. It is connected after the
  // tabs are opened and so doesn't count their notifications.
  int notifications = 0;
  tabs.signalSessionsChanged().connect([&] { ++notifications; });
  tabs.signalSelectedIDChanged().connect([&] { ++notifications; });
  tabs.close("no-such-tab");
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(idsOf(tabs), opened);
  EXPECT_EQ(tabs.selectedID(), opened.back());
}

// Covers both ways out: `first` goes through close, `second` through closeAll. The pointers held
// here let the test ask isAlive after the tabs have dropped their sessions.
TEST_F(TerminalTabsTest, ClosedTabsEndTheirShellsWithoutLeavingZombies) {
  TempDir root;
  TerminalTabs tabs;
  const auto first = tabs.open(root.path());
  const auto second = tabs.open(root.path());
  TerminalWindow shown(first);
  // Taken while the shells run, so the processes can be followed once their sessions have ended.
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

// The observer calls close from inside closeAll, so the list can shrink while it is being emptied.
// A plain walk by index would then skip a session: with the first removed, the second moves into
// its place.
TEST_F(TerminalTabsTest, ClosingAllReachesEverySessionWhileAnObserverClosesTabs) {
  TempDir root;
  TerminalTabs tabs;
  const auto first = tabs.open(root.path());
  const auto second = tabs.open(root.path());
  const auto third = tabs.open(root.path());
  // As a panel might: a tab whose shell has ended is closed at once.
  first->signalAliveChanged().connect([&] { tabs.close(first->id()); });
  tabs.closeAll();
  for (const auto& session : {first, second, third}) EXPECT_FALSE(session->isAlive());
  EXPECT_TRUE(tabs.sessions().empty());
  EXPECT_EQ(tabs.selectedID(), std::nullopt);
}

TEST_F(TerminalTabsTest, AShellThatOutlivesItsClosedTabIsStillReaped) {
  TempDir root;
  // Declared outside the block because tabs and session are gone by the time reaping is checked.
  pid_t shell = 0;
  {
    TerminalTabs tabs;
    const auto session = tabs.open(root.path());
    shell = session->shellPID();
    {
      // The window holds a reference to the session too. Its own block ends before the tab is
      // closed, so the outer brace really drops the last one.
      TerminalWindow shown(session);
      ASSERT_TRUE(waitUntilReady(*session));
      // The shell shrugs off the hang-up and ends only when its terminal goes away.
      session->send("trap '' HUP TERM; echo TRAPPED-$((2*4))\n");
      // The echoed command shows $((2*4)), so a row reading TRAPPED-8 can come just from running
      // it, after the trap was set. Closing earlier could hang up a shell that doesn't ignore it
      // yet.
      ASSERT_TRUE(waitFor([&] { return screenShowsLine(*session, "TRAPPED-8"); }));
    }
    tabs.close(session->id());
    EXPECT_FALSE(processEnded(shell));
  }  // the last reference, and with it the view, goes here
  EXPECT_TRUE(waitFor([&] { return processReaped(shell); }));
}

// Closing all terminals, as quitting does, hangs up each shell's session as a terminal window
// that closes: the program in the foreground and a plain background job end, while what the
// user set apart from the terminal (`nohup`, `setsid`, `disown`) lives on.
TEST_F(TerminalTabsTest, ClosingAllHangsUpEachShellAndLeavesWhatWasSetApart) {
  TempDir root;
  TerminalTabs tabs;
  const auto session = tabs.open(root.path());
  {
    TerminalWindow shown(session);
    ASSERT_TRUE(waitUntilReady(*session));
  }
  // Each writes its process number to <name>.pid once it runs.
  const std::vector<std::pair<const char*, std::string>> setApart{
      {"nohup", "nohup sleep 4321 >/dev/null 2>&1 & echo $! > nohup.part && mv nohup.part nohup.pid\n"},
      {"setsid", "setsid sh -c 'echo $$ > setsid.part && mv setsid.part setsid.pid; exec sleep 4322' &\n"},
      {"disowned", "sleep 4323 >/dev/null 2>&1 & echo $! > disowned.part && mv disowned.part disowned.pid; disown\n"},
  };
  // The foreground program must come last: it holds the terminal, so the shell would not run a
  // line sent after it. Its `exec` keeps the process number, so the number written by `sh` is that
  // of the sleep.
  const std::vector<std::pair<const char*, std::string>> plain{
      {"background", "sleep 4324 >/dev/null 2>&1 & echo $! > background.part && mv background.part background.pid\n"},
      {"foreground", "sh -c 'echo $$ > foreground.part && mv foreground.part foreground.pid; exec sleep 4325'\n"},
  };
  std::map<std::string, pid_t> started;
  for (const auto& group : {setApart, plain})
    for (const auto& [name, line] : group) {
      session->send(line);
      const auto file = root / (std::string(name) + ".pid");
      // The number is written to a .part file and then renamed, so once the .pid file exists it is
      // complete and stoi never reads a half-written one.
      ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(file); })) << name;
      started[name] = std::stoi(readFile(file));
    }

  tabs.closeAll();
  for (const auto& [name, line] : plain) EXPECT_TRUE(waitFor([&] { return processEnded(started[name]); })) << name;
  // Checked after the plain jobs have ended, when the hang-up has demonstrably taken effect;
  // checked sooner, a survivor might merely not have been reached yet.
  for (const auto& [name, line] : setApart) EXPECT_FALSE(processEnded(started[name])) << name;
  // What was set apart would otherwise sleep on for over an hour after the test.
  for (const auto& [name, pid] : started) kill(pid, SIGKILL);
}

// A shell that exits by itself leaves its tab in place, unlike close. Both tabs share the title
// "api", so the id is what tells them apart.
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

  ASSERT_GT(startForegroundSleep(*busy), 0);
  EXPECT_TRUE(tabs.anyForegroundProgram());
  busy->terminate();
  // The session was ended directly and not closed through the tabs, so the answer must come from
  // its state and not from its removal.
  EXPECT_FALSE(tabs.anyForegroundProgram());

  tabs.closeAll();
  EXPECT_FALSE(tabs.anyForegroundProgram());
}

}  // namespace
}  // namespace quor::test
