#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QuorProcess/ServiceLog.hpp"

namespace quor {
namespace {

std::vector<std::string> numbered(int first, int last) {
  std::vector<std::string> lines;
  for (int i = first; i <= last; ++i) lines.push_back(std::to_string(i));
  return lines;
}

TEST(ServiceLog, KeepsTheNewestFiveThousandLines) {
  ServiceLog log;
  log.append(numbered(1, 4999));
  log.append(numbered(5000, 5001));
  ASSERT_EQ(log.size(), 5000u);
  EXPECT_EQ(log[0], "2");
  EXPECT_EQ(log[4999], "5001");

  log.append(numbered(1, 12000));  // one batch larger than the log
  ASSERT_EQ(log.size(), 5000u);
  EXPECT_EQ(log[0], "7001");
  EXPECT_EQ(log[4999], "12000");
}

TEST(ServiceLog, LastNonBlankLineSkipsTabsAndSpaceSeparatorsOnly) {
  const std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>> cases{
      {{"Error: missing script", "", "   "}, "Error: missing script"},
      {{"  indented\r", " \t "}, "  indented\r"},
      {{"before", "\r"}, "\r"},
      {{"before", "\t\xc2\xa0\xe2\x80\x83"}, "before"},  // tab, no-break space, em space
      {{"", "\t"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [lines, expected] : cases) {
    ServiceLog log;
    log.append(lines);
    EXPECT_EQ(log.lastNonBlankLine(), expected);
  }
}

}  // namespace
}  // namespace quor
