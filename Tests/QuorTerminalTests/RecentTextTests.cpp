#include <gtest/gtest.h>

#include "QuorTerminal/RecentText.hpp"

namespace quor {
namespace {

using Lines = std::vector<std::string>;

TEST(RecentTextTest, AChangeKeepsTheLinesThatStayAndDropsTheRowsThatScrolledAway) {
  const RecentText shown{10, {"$ ls", "a  b", "$ "}};
  struct Case {
    const char* what;
    RecentText next;
    RecentText::Change change;
  };
  const Case cases[] = {
      {"nothing new", {10, {"$ ls", "a  b", "$ "}}, {0, 3, {}}},
      {"the prompt typed on", {10, {"$ ls", "a  b", "$ echo hi"}}, {0, 2, {"$ echo hi"}}},
      {"output after the prompt", {10, {"$ ls", "a  b", "$ echo hi", "hi", "$"}}, {0, 2, {"$ echo hi", "hi", "$"}}},
      {"the oldest rows out of reach", {12, {"$ ", "x"}}, {2, 1, {"x"}}},
      {"every row out of reach", {13, {"y"}}, {3, 0, {"y"}}},
      {"the screen cleared", {10, {}}, {0, 0, {}}},
      {"a reset that numbers rows anew", {0, {"$ "}}, {3, 0, {"$ "}}},
      {"a jump past every row shown", {20, {"z"}}, {3, 0, {"z"}}},
  };
  for (const auto& each : cases) EXPECT_EQ(shown.changeTo(each.next), each.change) << each.what;
  EXPECT_EQ((RecentText{}.changeTo(shown)), (RecentText::Change{0, 0, shown.lines}));
}

}  // namespace
}  // namespace quor
