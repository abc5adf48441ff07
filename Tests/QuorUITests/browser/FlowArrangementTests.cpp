// The flow layout's rows: the wrap rule, the reported size and where each child goes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QuorUI/browser/FlowArrangement.hpp"

namespace quor {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

std::vector<std::vector<int>> rowItems(const FlowArrangement& arrangement) {
  std::vector<std::vector<int>> items;
  for (const auto& row : arrangement.rows()) items.push_back(row.items);
  return items;
}

TEST(FlowArrangement, NoChildrenMakeNoRowsAndNoHeight) {
  FlowArrangement arrangement({}, 200, 8);
  EXPECT_TRUE(arrangement.rows().empty());
  EXPECT_EQ(arrangement.naturalWidth(), 0);
  EXPECT_EQ(arrangement.height(), 0);
}

TEST(FlowArrangement, WrapsOnlyWhenTheNextChildWouldPassTheWidth) {
  struct Case {
    double width;
    std::vector<std::vector<int>> rows;
  };
  const std::vector<FlowSize> twoOf40 = {{40, 10}, {40, 10}};
  for (const Case& c : std::vector<Case>{
           {88, {{0, 1}}},          // exact fit stays in the row
           {87.5, {{0}, {1}}},      // half a point short wraps
           {infinity, {{0, 1}}},    // no width proposed: one row
           {0, {{0}, {1}}},         // zero width: a row each
           {std::nan(""), {{0, 1}}},  // a NaN comparison keeps the child in its row
       }) {
    EXPECT_EQ(rowItems(FlowArrangement(twoOf40, c.width, 8)), c.rows) << "width " << c.width;
  }
}

TEST(FlowArrangement, AChildWiderThanTheWidthSitsAloneAndTheNextStartsANewRow) {
  FlowArrangement arrangement({{10, 10}, {300, 10}, {10, 10}}, 100, 6);
  EXPECT_EQ(rowItems(arrangement), (std::vector<std::vector<int>>{{0}, {1}, {2}}));
  EXPECT_EQ(arrangement.naturalWidth(), 300);
}

TEST(FlowArrangement, OneRowMeasuresTheSumOfWidthsWithGapsAndTheTallestChild) {
  FlowArrangement arrangement({{30, 12}, {50, 20}, {20, 8}}, infinity, 10);
  EXPECT_EQ(arrangement.naturalWidth(), 30 + 50 + 20 + 2 * 10);
  EXPECT_EQ(arrangement.height(), 20);
}

TEST(FlowArrangement, ChildrenAreCentredInTheirRowAndRowsStackWithTheSpacingBetween) {
  // Row one: 20 high beside 30 high; row two: a third child. Width allows two per row.
  FlowArrangement arrangement({{40, 20}, {40, 30}, {40, 10}}, 90, 8);
  const std::vector<FlowPlacement> placed = arrangement.placements();
  EXPECT_EQ(placed[0].x, 0);
  EXPECT_EQ(placed[0].y, 5);
  EXPECT_EQ(placed[1].x, 48);
  EXPECT_EQ(placed[1].y, 0);
  EXPECT_EQ(placed[2].x, 0);
  EXPECT_EQ(placed[2].y, 38);
  EXPECT_EQ(arrangement.height(), 30 + 8 + 10);  // no gap above the first or below the last row
}

}  // namespace
}  // namespace quor
