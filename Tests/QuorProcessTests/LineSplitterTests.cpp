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
      {{"a\r", "\nb\n"}, {"a\r", "b"}},
      {{"no feed at the end"}, {"no feed at the end"}},
      {{"ends with a feed\n"}, {"ends with a feed"}},
      {{"\n\n"}, {"", ""}},
      {{"caf\xc3", "\xa9\n"}, {"caf\xc3\xa9"}},
      {{"bad \xff byte\n"}, {"bad \xef\xbf\xbd byte"}},
      {{"one ", "line ", "in three reads\nnext"}, {"one line in three reads", "next"}},
  };
  for (const auto& [chunks, lines] : cases) EXPECT_EQ(split(chunks), lines) << chunks.front();
}

// A carriage return that no line feed follows takes the line back to its start, as a terminal
// does: what was drawn before it goes, whichever read it came in.
TEST(LineSplitter, ACarriageReturnRedrawsItsLine) {
  const std::vector<std::pair<std::vector<std::string>, Lines>> cases{
      {{"50%\r100%\n"}, {"100%"}},
      {{"50%\r", "100%\n"}, {"100%"}},
      {{"5", "0%\r10", "0%\rdone\nnext\r\n"}, {"done", "next\r"}},
      {{"first\nhalf\rwhole\nrest"}, {"first", "whole", "rest"}},
      {{"\r\r\rlast"}, {"last"}},
      {{"ends drawn\r"}, {"ends drawn\r"}},
  };
  for (const auto& [chunks, lines] : cases) EXPECT_EQ(split(chunks), lines) << chunks.front();
}

// Progress drawn a hundred thousand times with no line feed at all, read in 64 KiB pieces: one
// line, the last state, not a fragment per piece.
TEST(LineSplitter, ProgressWithoutAnyLineFeedIsOneLineOfItsLastState) {
  std::string printed;
  for (int update = 0; update < 100000; ++update) printed += "\r" + std::to_string(update) + "%";
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < printed.size(); at += 64 * 1024) pieces.push_back(printed.substr(at, 64 * 1024));
  EXPECT_EQ(split(pieces), Lines{"99999%"});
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

// An escape sequence longer than the cap never shows as pieces of its own bytes: it goes whole,
// whatever the reads it comes in, and the text after it stays on its line.
TEST(LineSplitter, ASequenceLongerThanTheCapGoesWholeAndWhatFollowsItStays) {
  std::string parameters;
  while (parameters.size() < 400000) parameters += "1;";
  const std::string payload(300 * 1024, 'A');
  const std::string colour = "\x1b[" + std::string(LineSplitter::serviceLineBytes, '1') + "m";
  const struct {
    std::string printed;
    Lines lines;
  } cases[] = {
      {"\x1b[" + parameters + "31mafter huge csi\nnext\n", {"after huge csi", "next"}},
      {"before\x1b]52;c;" + payload + "\x07" "after osc\n", {"beforeafter osc"}},
      {"short\n" + colour + "red\x1b[0m\nshort again", {"short", "red", "short again"}},
      {"\x1b[" + parameters + "31m", {}},
  };
  for (const auto& c : cases) {
    for (const std::size_t readSize : {std::size_t{4096}, std::size_t{65536}, c.printed.size()}) {
      std::vector<std::string> chunks;
      for (std::size_t at = 0; at < c.printed.size(); at += readSize) chunks.push_back(c.printed.substr(at, readSize));
      EXPECT_EQ(split(chunks), c.lines) << c.printed.substr(0, 12) << " read " << readSize << " bytes at a time";
    }
  }

  // Text longer than the cap around a long sequence still comes in pieces of the cap.
  const std::string text(LineSplitter::serviceLineBytes, 'x');
  const auto pieces = split({text + "\x1b]0;" + payload + "\x07" + text + "\n"});
  EXPECT_EQ(pieces, (Lines{text, text}));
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
