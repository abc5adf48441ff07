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
    for (std::size_t i = 0; i < batch.size(); ++i) lines.emplace_back(batch[i]);
  }
  const auto rest = splitter.finishBatch();
  for (std::size_t i = 0; i < rest.size(); ++i) lines.emplace_back(rest[i]);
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

}  // namespace
}  // namespace quor
