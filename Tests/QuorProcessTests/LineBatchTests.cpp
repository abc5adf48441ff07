// Lines found in place over whole reads must be exactly the lines of a line-by-line reading:
// decoding, NUL bytes and the cap included, whichever read a line's bytes arrive in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorProcess/LineSplitter.hpp"

namespace quor {
namespace {

using Lines = std::vector<std::string>;

Lines splitInBatches(const std::vector<std::string>& reads, std::size_t cap = LineSplitter::serviceLineBytes) {
  LineSplitter splitter(cap);
  Lines lines;
  for (const auto& read : reads) {
    const auto batch = splitter.split(read);
    const auto found = batch.strings();
    EXPECT_EQ(batch.size(), found.size());
    lines.insert(lines.end(), found.begin(), found.end());
  }
  const auto rest = splitter.finishBatch().strings();
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

TEST(LineBatch, LinesOfWholeReadsAreTheLinesOneByOne) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::vector<std::string>, Lines>> cases{
      {{"one\ntwo\nthree\n"}, {"one", "two", "three"}},
      {{"NUL\0inside\n"s, "\0\n"s}, {"NUL\0inside"s, "\0"s}},
      {{"good\nbad \xff\nalso good \xc3\xa9\n"}, {"good", "bad \xef\xbf\xbd", "also good \xc3\xa9"}},
      {{"\xe2\x82", "\xac euro\ncut \xe2\x82\n"}, {"\xe2\x82\xac euro", "cut \xef\xbf\xbd\xef\xbf\xbd"}},
      {{"\x1b[32mgreen\x1b[0m\r\n"}, {"\x1b[32mgreen\x1b[0m\r"}},
      {{"a", "b", "", "c\nd"}, {"abc", "d"}},
  };
  for (const auto& [reads, lines] : cases) EXPECT_EQ(splitInBatches(reads), lines) << reads.front();
}

TEST(LineBatch, TheCapBreaksLongLinesInsideOneRead) {
  // Cap 8: a long line breaks into pieces, a character across the cap moves whole, short
  // lines around it stay apart.
  EXPECT_EQ(splitInBatches({"ab\n0123456789abcdefXY\nz\n"}, 8), (Lines{"ab", "01234567", "89abcdef", "XY", "z"}));
  EXPECT_EQ(splitInBatches({"1234567\xc3\xa9\n"}, 8), (Lines{"1234567", "\xc3\xa9"}));
  EXPECT_EQ(splitInBatches({"1234", "5678", "9"}, 8), (Lines{"12345678", "9"}));
}

TEST(LineBatch, LinesAroundTheCapComeOutTheSameHoweverTheReadsFall) {
  // Lines of every length from empty to twice the cap of 8, each ended by a line feed: those
  // up to the cap whole, longer ones in pieces of the cap.
  std::string printed;
  Lines expected;
  for (int round = 0; round < 3; ++round)
    for (std::size_t length = 0; length <= 16; ++length) {
      std::string line;
      for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('a' + (i + length) % 26);
      printed += line + "\n";
      for (; line.size() > 8; line.erase(0, 8)) expected.push_back(line.substr(0, 8));
      expected.push_back(line);
    }
  for (std::size_t readSize : {1, 3, 8, 9, 40, 1000}) {
    std::vector<std::string> reads;
    for (std::size_t at = 0; at < printed.size(); at += readSize) reads.push_back(printed.substr(at, readSize));
    EXPECT_EQ(splitInBatches(reads, 8), expected) << "reads of " << readSize;
  }
}

}  // namespace
}  // namespace quor
