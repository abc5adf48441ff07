/*
 * Pins down which crumb positions stay visible and which are hidden as the path grows.
 */
#include <gtest/gtest.h>

#include "QuorUI/window/BreadcrumbLayout.hpp"

namespace quor {
namespace {

using Entries = std::vector<std::optional<std::size_t>>;
using Positions = std::vector<std::size_t>;

TEST(BreadcrumbLayout, FourCrumbsShowWholeAndFiveOrMoreKeepTheFirstAndTheLastTwo) {
  EXPECT_EQ(BreadcrumbLayout::visible(0), Entries{});
  EXPECT_EQ(BreadcrumbLayout::visible(1), Entries{0});
  EXPECT_EQ(BreadcrumbLayout::visible(4), (Entries{0, 1, 2, 3}));
  EXPECT_TRUE(BreadcrumbLayout::hidden(4).empty());
  // nullopt marks where the hidden run sits: with 5 crumbs it stands for 1 and 2, with 7 for 1 to
  // 4.
  EXPECT_EQ(BreadcrumbLayout::visible(5), (Entries{0, std::nullopt, 3, 4}));
  EXPECT_EQ(BreadcrumbLayout::hidden(5), (Positions{1, 2}));
  EXPECT_EQ(BreadcrumbLayout::visible(7), (Entries{0, std::nullopt, 5, 6}));
  EXPECT_EQ(BreadcrumbLayout::hidden(7), (Positions{1, 2, 3, 4}));
}

}  // namespace
}  // namespace quor
