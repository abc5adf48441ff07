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

// The cursor is numbered as the rows are read, from the terminal's first output on, and is
// always on the screen: the rows read reach the screen's last row wherever on it the cursor is.
TEST(RecentTextTest, TheRowsReadEndWhereTheScreenCanEndAndReachBackForTheRowsWanted) {
  struct Case {
    const char* what;
    long cursorRow;
    long screenRows;
    std::size_t wanted;
    RecentText::Rows rows;
  };
  const Case cases[] = {
      {"a fresh terminal", 0, 24, 1000, {0, 24}},
      {"fewer rows than wanted", 306, 24, 1000, {0, 330}},
      {"more rows than wanted", 2742, 24, 1000, {1742, 2766}},
      {"far more rows than the terminal keeps", 27746, 24, 1000, {26746, 27770}},
      {"a terminal one row high", 50, 1, 10, {40, 51}},
  };
  for (const auto& each : cases)
    EXPECT_EQ(RecentText::rowsToRead(each.cursorRow, each.screenRows, each.wanted), each.rows) << each.what;
}

// Rows out of reach and rows the screen has not filled read blank: the text is what lies
// between, at most the rows wanted and numbered where they stand.
TEST(RecentTextTest, TheTextOfRowsReadIsItsLastRowsWantedBetweenTheBlanksAround) {
  struct Case {
    const char* what;
    Lines rows;
    std::size_t wanted;
    RecentText text;
  };
  const Case cases[] = {
      {"blank rows under the prompt", {"$ ls", "a", "$", "", ""}, 10, {100, {"$ ls", "a", "$"}}},
      {"the oldest rows out of reach", {"", "", "7", "", "8", "$"}, 10, {102, {"7", "", "8", "$"}}},
      {"more rows than wanted", {"1", "2", "3", "4", "$", ""}, 3, {102, {"3", "4", "$"}}},
      {"a blank row where the text would start", {"1", "", "3", "$"}, 3, {102, {"3", "$"}}},
      {"nothing but blanks", {"", "", ""}, 10, {100, {}}},
      {"nothing read", {}, 10, {100, {}}},
  };
  for (const auto& each : cases) {
    const RecentText text = RecentText::fromRows(100, each.rows, each.wanted);
    EXPECT_EQ(text.firstRow, each.text.firstRow) << each.what;
    EXPECT_EQ(text.lines, each.text.lines) << each.what;
  }
}

}  // namespace
}  // namespace quor
