#include <gtest/gtest.h>

#include "QuorUI/terminal/TerminalPanelRules.hpp"

namespace quor {
namespace {

using namespace TerminalPanelRules;

TEST(TerminalPanelRules, ShowsTheSelectedSessionElseTheLastElseNone) {
  const std::vector<std::string> ids{"a", "b", "c"};
  struct Case {
    std::optional<std::string> selected;
    std::optional<std::size_t> shown;
  };
  for (const auto& [selected, shown] : {Case{"b", 1}, Case{"a", 0}, Case{std::nullopt, 2}, Case{"gone", 2}})
    EXPECT_EQ(shownIndex(ids, selected), shown) << selected.value_or("none");
  EXPECT_EQ(shownIndex({}, std::string("a")), std::nullopt);
  EXPECT_EQ(shownIndex({}, std::nullopt), std::nullopt);
}

TEST(TerminalPanelRules, TextsNameTheFolderOfThePage) {
  EXPECT_EQ(folderName("/home/me/projects/api"), "api");
  EXPECT_EQ(folderName("/home/me/projects/api/"), "api");
  EXPECT_EQ(newTerminalHelp("api"), "New terminal in api");
  EXPECT_EQ(invitation("api"), "Open a real terminal in api.");
}

}  // namespace
}  // namespace quor
