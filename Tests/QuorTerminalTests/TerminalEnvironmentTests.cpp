/*
 * Compares the environment built for the terminal with the whole list expected, order included.
 * Inherited entries that are kept come first in their own order, then TERM and COLORTERM, and last
 * a LANG where none with a value was inherited.
 */
#include <gtest/gtest.h>

#include "QuorTerminal/TerminalEnvironment.hpp"

namespace quor {
namespace {

struct EnvironmentCase {
  const char* rule;
  std::vector<std::string> inherited;
  std::vector<std::string> expected;
};

TEST(TerminalEnvironment, KeepsTheApplicationsEnvironmentAndSetsTheTerminalsOwn) {
  // A replaced entry also loses its place: TERM=dumb stands first in the second case, yet the new
  // TERM comes after LANG.
  const std::vector<EnvironmentCase> cases{
      {"session variables are kept, in order",
       {"DBUS_SESSION_BUS_ADDRESS=unix:path=/b", "PATH=/usr/bin", "LANG=de_DE.UTF-8"},
       {"DBUS_SESSION_BUS_ADDRESS=unix:path=/b", "PATH=/usr/bin", "LANG=de_DE.UTF-8", "TERM=xterm-256color",
        "COLORTERM=truecolor"}},
      {"the terminal's own type replaces the application's",
       {"TERM=dumb", "COLORTERM=24bit", "LANG=C.UTF-8"},
       {"LANG=C.UTF-8", "TERM=xterm-256color", "COLORTERM=truecolor"}},
      {"LANG is added only when missing",
       {"HOME=/h"},
       {"HOME=/h", "TERM=xterm-256color", "COLORTERM=truecolor", "LANG=xx.UTF-8"}},
      {"an empty LANG counts as missing",
       {"LANG=", "USER=u"},
       {"USER=u", "TERM=xterm-256color", "COLORTERM=truecolor", "LANG=xx.UTF-8"}},
      {"a value with '=' inside stays whole",
       {"OPTS=a=b"},
       {"OPTS=a=b", "TERM=xterm-256color", "COLORTERM=truecolor", "LANG=xx.UTF-8"}},
      {"a process mark the application inherited is not handed on",
       {"BRANTIC_RUN=0f.12.34.56/7", "LANG=C.UTF-8"},
       {"LANG=C.UTF-8", "TERM=xterm-256color", "COLORTERM=truecolor"}},
  };
  // No case inherits xx.UTF-8, so finding it in a result shows that LANG was added, not kept.
  for (const auto& testCase : cases)
    EXPECT_EQ(TerminalEnvironment::make(testCase.inherited, "xx.UTF-8"), testCase.expected) << testCase.rule;
}

}  // namespace
}  // namespace quor
