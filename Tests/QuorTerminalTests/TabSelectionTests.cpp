/*
 * Checks which tab is selected after a close: a selection on another tab stays, while a closed
 * selection passes to the last tab left, or to none. One loop runs the table and names the broken
 * rule on a mismatch.
 */
#include <gtest/gtest.h>

#include "QuorTerminal/TabSelection.hpp"

namespace quor {
namespace {

struct SelectionCase {
  const char* rule;
  // The tabs left after the close, in order; the closed one is already out of this list.
  std::vector<std::string> remaining;
  std::optional<std::string> selected;
  std::string closed;
  std::optional<std::string> expected;
};

TEST(TabSelection, ClosingMovesAClosedSelectionToTheLastTabLeft) {
  const std::vector<SelectionCase> cases{
      {"closing another tab keeps the selection", {"B", "C"}, "C", "A", "C"},
      {"closing the selected last tab selects the new last", {"A", "B"}, "C", "C", "B"},
      {"closing the selected middle tab selects the last, not a neighbour", {"A", "C"}, "B", "B", "C"},
      {"closing the selected first tab selects the last", {"B", "C"}, "A", "A", "C"},
      {"closing the only tab leaves no selection", {}, "A", "A", std::nullopt},
      {"no selection stays none", {"A"}, std::nullopt, "B", std::nullopt},
  };
  for (const auto& testCase : cases)
    EXPECT_EQ(TabSelection::afterClose(testCase.remaining, testCase.selected, testCase.closed), testCase.expected)
        << testCase.rule;
}

}  // namespace
}  // namespace quor
