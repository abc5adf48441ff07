#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorProcess/LineSplitter.hpp"

namespace quor {
namespace {

using Lines = std::vector<std::string>;

// Every line the chunks give, the rest at the end of the stream included.
Lines split(const std::vector<std::string>& chunks) {
  LineSplitter splitter;
  Lines lines;
  for (const auto& chunk : chunks)
    for (auto& line : splitter.feed(chunk)) lines.push_back(std::move(line));
  if (auto last = splitter.finish()) lines.push_back(*last);
  return lines;
}

TEST(LineSplitter, SplitsAtLineFeedsOnlyAndDecodesWholeCharacters) {
  const std::vector<std::pair<std::vector<std::string>, Lines>> cases{
      {{"a\r\nb\n"}, {"a\r", "b"}},
      {{"50%\r100%\n"}, {"50%\r100%"}},
      {{"no feed at the end"}, {"no feed at the end"}},
      {{"ends with a feed\n"}, {"ends with a feed"}},
      {{"\n\n"}, {"", ""}},
      {{"caf\xc3", "\xa9\n"}, {"caf\xc3\xa9"}},
      {{"bad \xff byte\n"}, {"bad \xef\xbf\xbd byte"}},
      {{"one ", "line ", "in three reads\nnext"}, {"one line in three reads", "next"}},
  };
  for (const auto& [chunks, lines] : cases) EXPECT_EQ(split(chunks), lines) << chunks.front();
}

TEST(LineSplitter, BreaksOutputWithoutLineFeedsAtTheCap) {
  constexpr std::size_t cap = LineSplitter::serviceLineBytes;
  LineSplitter splitter;
  const auto lines = splitter.feed(std::string(3 * cap + 100, 'x'));
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) EXPECT_EQ(line.size(), cap);
  EXPECT_EQ(splitter.finish(), std::string(100, 'x'));

  // A character that straddles the cap moves whole to the next line.
  const auto straddling = split({std::string(cap - 1, 'y') + "\xc3\xa9" + "\n"});
  EXPECT_EQ(straddling, (Lines{std::string(cap - 1, 'y'), "\xc3\xa9"}));
}

TEST(LineSplitter, AnAgentsLongJsonLineArrivesWhole) {
  // An agent event carrying a large file read is one line far above a service's cap.
  const std::string event = "{\"type\":\"user\",\"text\":\"" + std::string(300 * 1024, 'z') + "\"}";
  LineSplitter splitter(LineSplitter::agentLineBytes);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < event.size(); at += 8192)
    for (auto& line : splitter.feed(std::string_view(event).substr(at, 8192))) lines.push_back(std::move(line));
  for (auto& line : splitter.feed("\n")) lines.push_back(std::move(line));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], event);
}

}  // namespace
}  // namespace quor
