#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "QuorUI/browser/CardColumns.hpp"

namespace quor {
namespace {

TEST(CardColumns, AColumnIsAddedWheneverOneMoreOfAtLeast340FitsAndColumnsGrowTo520) {
  struct Case {
    int width;
    int columns;
    int cellWidth;
  };
  const Case cases[] = {
      {-5, 1, 0},      // nothing to lay out in
      {0, 1, 0},       //
      {300, 1, 300},   // narrower than a column: one column, as wide as there is room
      {340, 1, 340},   //
      {600, 1, 520},   // at its widest, centred in the rest
      {699, 1, 520},   // a second column needs 340 + 20 + 340
      {700, 2, 340},   //
      {1059, 2, 519},  // a third needs 3 x 340 + 2 x 20
      {1060, 3, 340},  //
      {1080, 3, 346},  //
      {1440, 4, 345},  //
      {2400, 6, 383},  //
  };
  for (const Case& each : cases) {
    const CardColumns::Layout layout = CardColumns::of(each.width);
    EXPECT_EQ(layout.columns, each.columns) << each.width;
    EXPECT_EQ(layout.cellWidth, each.cellWidth) << each.width;
  }
}

TEST(CardColumns, CellsStandTwentyApart) {
  const CardColumns::Layout layout = CardColumns::of(1080);
  EXPECT_EQ(layout.cellX(0), 1);  // 1080 - 3 x 346 - 2 x 20 leaves 2, one on each side
  EXPECT_EQ(layout.cellX(2), 1 + 2 * (346 + 20));
  EXPECT_LE(layout.cellX(2) + layout.cellWidth, 1080);
}

TEST(CardColumns, AColumnAtItsWidestStartsAtTheLeadingEdge) {
  struct Case {
    int width;
    int firstX;
  };
  // 656 is the page's room at the window's narrowest: one 520 column at the page's edge, where
  // its heading starts, and the rest after it. Narrower, the column takes the width.
  const Case cases[] = {{656, 0}, {600, 0}, {699, 0}, {340, 0}, {300, 0}};
  for (const Case& each : cases) {
    const CardColumns::Layout layout = CardColumns::of(each.width);
    EXPECT_EQ(layout.cellX(0), each.firstX) << each.width;
    EXPECT_EQ(layout.cellWidth, std::min(each.width, 520)) << each.width;
  }
}

}  // namespace
}  // namespace quor
