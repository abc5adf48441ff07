#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QuorProcess/LineSplitter.hpp"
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

// Whatever the length of the lines, the log keeps a bounded number of bytes: each line keeps
// its start and says how long it was printed, or keeps the last state of a line redrawn with
// carriage returns. Both ways in (a reader's batches, whole lines) keep the same.
TEST(ServiceLog, EachKeptLineIsBoundedAndSaysHowLongItWasPrinted) {
  const std::string accented = std::string(8191, 'a') + "\xc3\xa9";  // the limit splits "é"
  std::string redrawn;
  for (int i = 0; i < 20; ++i) redrawn += std::string(9000, '=') + "\r";
  const std::vector<std::pair<std::string, std::string>> cases{
      {std::string(100 * 1024, 'x'), std::string(8 * 1024, 'x') + "\u2026 (line cut, 100 KB)"},
      {accented, std::string(8191, 'a') + "\u2026 (line cut, 9 KB)"},
      {redrawn + "100%", "100%"},
      {std::string(8 * 1024, 'y'), std::string(8 * 1024, 'y')},
      // A sequence longer than the limit goes whole, and what follows it is kept.
      {"\x1b[" + std::string(20000, '1') + "mafter a long sequence", "after a long sequence"},
      {"\x1b]52;c;" + std::string(9000, 'A') + "\x07" + std::string(9000, 'b'),
       std::string(8 * 1024, 'b') + "\u2026 (line cut, 18 KB)"},
  };
  for (const auto& [printed, kept] : cases) {
    ServiceLog whole;
    whole.append(std::vector<std::string>{printed});
    ServiceLog read;
    LineSplitter splitter(printed.size() + 1);
    read.append(std::vector<LineBatch>{splitter.split(printed + "\n")});
    EXPECT_EQ(whole[0], kept) << printed.substr(0, 20);
    EXPECT_EQ(read[0], kept) << printed.substr(0, 20);
  }

  ServiceLog log;
  LineSplitter splitter;
  const std::string longLine(LineSplitter::serviceLineBytes, 'z');
  std::size_t kept = 0;
  for (int i = 0; i < 6000; ++i) log.append(std::vector<LineBatch>{splitter.split(longLine)});
  for (const auto& line : log) kept += line.capacity();
  EXPECT_EQ(log.size(), ServiceLog::maxLines);
  EXPECT_LT(kept, 45u * 1024 * 1024) << "bytes kept for 5,000 lines of 64 KiB";
}

}  // namespace
}  // namespace quor
