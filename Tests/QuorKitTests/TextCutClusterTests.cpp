#include <gtest/gtest.h>

#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

TEST(TextCut, PrefixCountsUserPerceivedCharacters) {
  struct Case {
    std::string text;
    std::size_t count;
    std::string prefix;
  };
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one emoji
  const std::string flags = "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7";       // two flags
  const std::vector<Case> cases{
      {"hello", 3, "hel"},
      {"short", 80, "short"},
      {"", 5, ""},
      {"abc", 0, ""},
      {"e\u0301e\u0301x", 2, "e\u0301e\u0301"},            // combining accents stay with their letter
      {family + "x", 1, family},                            // joined emoji
      {"\U0001F44D\U0001F3FD!", 1, "\U0001F44D\U0001F3FD"},  // skin tone modifier
      {flags, 1, "\U0001F1E9\U0001F1EA"},
      {"\u2764\uFE0F?", 1, "\u2764\uFE0F"},                 // variation selector
      {"\u1100\u1161\u11A8z", 1, "\u1100\u1161\u11A8"},     // Hangul jamo
      {"a\r\nb", 2, "a\r\n"},
      {"\u00E9t\u00E9", 2, "\u00E9t"},
  };
  for (const auto& c : cases) EXPECT_EQ(prefixCharacters(c.text, c.count), c.prefix) << c.text;
}

}  // namespace
}  // namespace quor
