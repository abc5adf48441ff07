#include <gtest/gtest.h>
#include <stdlib.h>
#include <vte/vte.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "QuorTerminal/TerminalSession.hpp"
#include "Support/TestEnvironment.hpp"
#include "TerminalTestSupport.hpp"

namespace quor::test {
namespace {

using TerminalSessionTest = TerminalTest;

TEST_F(TerminalSessionTest, TitleStartsAsTheFolderThenFollowsTheShellAndSurvivesItsEnd) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.makeFolder("alpha-folder"));
  TerminalWindow shown(session);
  EXPECT_EQ(session->title(), "alpha-folder");
  int titleChanges = 0;
  session->signalTitleChanged().connect([&] { ++titleChanges; });

  session->start();
  ASSERT_TRUE(waitUntilReady(*session));
  EXPECT_EQ(session->title(), "alpha-folder");

  session->send("printf '\\033]0;hello\\007'\n");
  ASSERT_TRUE(waitFor([&] { return session->title() == "hello"; }));

  // An empty title sequence is ignored; the marker shows the sequence has been read.
  session->send("printf '\\033]0;\\007'; echo EMPTY-$((1+1))\n");
  ASSERT_TRUE(waitFor([&] { return screenShowsLine(*session, "EMPTY-2"); }));
  EXPECT_EQ(session->title(), "hello");
  EXPECT_EQ(titleChanges, 1);

  session->send("exit\n");
  ASSERT_TRUE(waitFor([&] { return !session->isAlive(); }));
  EXPECT_EQ(session->title(), "hello");
}

TEST_F(TerminalSessionTest, TypedLinesRunInTheFolderEvenWhenSentBeforeThePrompt) {
  TempDir root;
  const auto folder = root.makeFolder("work");
  root.write("work/listed-file.txt", "");
  auto session = std::make_shared<TerminalSession>(folder);
  TerminalWindow shown(session);
  session->start();
  session->send("ls\n");  // before the shell has shown anything
  EXPECT_TRUE(waitFor([&] { return screenShowsLine(*session, "listed-file.txt"); })) << screenText(*session);

  session->send("pwd\n");
  EXPECT_TRUE(waitFor([&] { return screenShowsLine(*session, folder.string()); })) << screenText(*session);
}

TEST_F(TerminalSessionTest, ShellKeepsTheApplicationEnvironmentWithTheTerminalsOwnType) {
  TempDir root;
  setenv("QUOR_TERMINAL_PROBE", "kept", 1);
  setenv("TERM", "dumb", 1);
  auto session = std::make_shared<TerminalSession>(root.path());
  TerminalWindow shown(session);
  session->start();
  session->send("echo \"T=$TERM C=$COLORTERM P=$QUOR_TERMINAL_PROBE L=${LANG:+set}\"\n");
  EXPECT_TRUE(waitFor([&] { return screenShowsLine(*session, "T=xterm-256color C=truecolor P=kept L=set"); }))
      << screenText(*session);
}

TEST_F(TerminalSessionTest, ForegroundTestFollowsACommandStartedFromThePrompt) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.path());
  TerminalWindow shown(session);
  EXPECT_FALSE(session->hasForegroundProgram());  // not started
  session->start();
  ASSERT_TRUE(waitUntilReady(*session));
  EXPECT_FALSE(session->hasForegroundProgram());

  ASSERT_GT(startForegroundSleep(*session), 0);
  EXPECT_TRUE(session->hasForegroundProgram());
  session->send("\x03");  // Ctrl-C ends the command, the shell takes the terminal back
  EXPECT_TRUE(waitFor([&] { return !session->hasForegroundProgram(); }));
}

TEST_F(TerminalSessionTest, TerminateEndsTheShellAndTheProgramInItsForeground) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.path());
  TerminalWindow shown(session);
  session->start();
  ASSERT_TRUE(waitUntilReady(*session));
  const pid_t shell = session->shellPID();
  const pid_t sleeper = startForegroundSleep(*session);
  ASSERT_GT(sleeper, 0);
  ASSERT_NE(sleeper, shell);

  session->terminate();
  EXPECT_FALSE(session->isAlive());
  EXPECT_FALSE(session->hasForegroundProgram());
  // The shell is reaped on GLib's side before its end reaches the session on the main loop.
  EXPECT_TRUE(waitFor([&] { return processEnded(sleeper) && processReaped(shell) && session->shellPID() == 0; }));
  EXPECT_TRUE(screenShowsLine(*session, "READY-42"));  // the ended view keeps its screen
}

TEST_F(TerminalSessionTest, AnEndedShellIsNotSignalledAndNeverRestarts) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.path());
  TerminalWindow shown(session);
  session->terminate();  // before a start: nothing happens, and the session can still start
  EXPECT_FALSE(session->isAlive());
  EXPECT_FALSE(session->hasEnded()) << "a shell still to come has not ended";

  session->start();
  const pid_t shell = session->shellPID();
  ASSERT_GT(shell, 0);
  EXPECT_TRUE(session->isAlive());
  EXPECT_FALSE(session->hasEnded());
  session->start();
  EXPECT_EQ(session->shellPID(), shell);

  session->send("exit\n");
  ASSERT_TRUE(waitFor([&] { return !session->isAlive(); }));
  EXPECT_TRUE(session->hasEnded());
  EXPECT_EQ(session->shellPID(), 0);
  EXPECT_FALSE(session->hasForegroundProgram());
  session->terminate();
  session->start();
  EXPECT_FALSE(session->isAlive());
  EXPECT_EQ(session->shellPID(), 0);
}

TEST_F(TerminalSessionTest, AShellGoneWhileItsTerminalStaysOpenReadsAsEnded) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.path());
  TerminalWindow shown(session);
  session->start();
  ASSERT_TRUE(waitUntilReady(*session));
  const pid_t shell = session->shellPID();
  // A program left behind holds the terminal open, so the view reports the shell's end late.
  session->send("(sleep 3 &); exit\n");
  ASSERT_TRUE(waitFor([&] { return processReaped(shell); }));
  EXPECT_EQ(session->shellPID(), 0);
  EXPECT_FALSE(session->hasForegroundProgram());
  EXPECT_TRUE(waitFor([&] { return !session->isAlive(); }));
  // Under its last output the terminal says that nothing takes what is typed there any more.
  EXPECT_TRUE(waitFor([&] { return screenShowsLine(*session, std::string(TerminalSession::endedNote)); }))
      << screenText(*session);
}

TEST_F(TerminalSessionTest, AShellThatCannotStartSaysWhyInTheTerminal) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root / "missing-folder");
  TerminalWindow shown(session);
  session->start();
  EXPECT_FALSE(session->isAlive());
  EXPECT_TRUE(session->hasEnded());
  EXPECT_EQ(session->shellPID(), 0);
  EXPECT_TRUE(waitFor([&] {
    const auto screen = screenText(*session);
    return screen.find("Could not start") != std::string::npos &&
           screen.find("missing-folder") != std::string::npos;
  })) << screenText(*session);
}

TEST_F(TerminalSessionTest, ItsRecentTextIsItsLastRowsAsLinesAndFollowsItsOutput) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.makeFolder("alpha"));
  TerminalWindow shown(session);
  int changes = 0;
  session->signalContentsChanged().connect([&] { ++changes; });
  session->start();
  ASSERT_TRUE(waitUntilReady(*session));
  EXPECT_GT(changes, 0);

  session->send("for n in $(seq 1 60); do echo \"line $n\"; done\n");
  ASSERT_TRUE(waitFor([&] { return screenShowsLine(*session, "line 60"); }));
  const RecentText all = session->recentText(10000);
  const auto last = std::find(all.lines.begin(), all.lines.end(), "line 60");
  ASSERT_NE(last, all.lines.end());
  EXPECT_EQ(*std::prev(last), "line 59");
  // Up to the prompt after the output: nothing blank after it.
  EXPECT_EQ(all.lines.back(), "$");
  EXPECT_GT(all.lines.size(), 60u);

  // Bounded: the last rows only, numbered where they stand.
  const RecentText recent = session->recentText(5);
  ASSERT_FALSE(recent.lines.empty());
  ASSERT_LE(recent.lines.size(), 5u);
  const auto from = all.lines.begin() + (recent.firstRow - all.firstRow);
  EXPECT_EQ(std::vector<std::string>(from, from + static_cast<long>(recent.lines.size())), recent.lines);
  EXPECT_EQ(recent.lines.back(), "$");
  session->terminate();
}

// The terminal keeps more rows than it shows, and drops the oldest once it holds its fill: the
// text is the last rows up to the prompt whatever scrolled before, every column of a wrapped line.
TEST_F(TerminalSessionTest, ItsRecentTextIsTheLastRowsAfterAnyAmountOfOutput) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.makeFolder("alpha"));
  TerminalWindow shown(session);
  session->start();
  ASSERT_TRUE(waitUntilReady(*session));
  constexpr std::size_t wanted = 1000;
  for (const int count : {1200, 5000, 20000}) {
    const std::string end = "END-" + std::to_string(count);
    session->send("seq 1 " + std::to_string(count) + "; echo " + end + "\n");
    ASSERT_TRUE(waitFor([&] { return screenShowsLine(*session, end); })) << count;
    // The prompt comes back after the last line, on a busy machine a while after it shows.
    ASSERT_TRUE(waitFor([&] {
      const auto last = session->recentText(1).lines;
      return !last.empty() && last.back() == "$";
    })) << count;
    const RecentText text = session->recentText(wanted);
    ASSERT_EQ(text.lines.size(), wanted) << count;
    EXPECT_EQ(text.lines.back(), "$") << count;
    EXPECT_EQ(text.lines[wanted - 2], end) << count;
    // The rows before: the last numbers printed, one a row.
    EXPECT_EQ(text.lines.front(), std::to_string(count - static_cast<int>(wanted) + 3)) << count;
  }

  session->send("clear; printf 'x%.0s' $(seq 1 300); echo; echo WRAPPED\n");
  ASSERT_TRUE(waitFor([&] { return screenShowsLine(*session, "WRAPPED"); }));
  const RecentText text = session->recentText(wanted);
  // Cleared with its scroll-back: nothing out of reach reads as blank rows before it.
  ASSERT_GE(text.lines.size(), 3u);
  EXPECT_EQ(text.lines.back(), "$");
  const std::vector<std::string> wrapped(text.lines.begin(), text.lines.end() - 2);
  const long columns = vte_terminal_get_column_count(session->view());
  std::string joined;
  for (const auto& row : wrapped) {
    EXPECT_LE(static_cast<long>(row.size()), columns);
    joined += row;
  }
  EXPECT_EQ(joined, std::string(300, 'x'));
  EXPECT_EQ(static_cast<long>(wrapped.size()), (300 + columns - 1) / columns);
  session->terminate();
}

}  // namespace
}  // namespace quor::test

