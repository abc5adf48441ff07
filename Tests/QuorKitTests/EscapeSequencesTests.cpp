/*
 * Checks that terminal escape sequences are cut out of text, with one table of cases run two ways:
 * as a whole string through withoutEscapeSequences, and in pieces through EscapeSequenceFilter.
 * The filter remembers an open sequence from one feed to the next and appends the text it keeps to
 * the caller's string. finish marks the end of a line, after which the same filter takes the next
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorKit/EscapeSequences.hpp"

namespace quor {
namespace {

struct Case {
  std::string written;
  std::string text;
};

const std::vector<Case>& cases() {
  static const std::string longParameters(100000, '1');
  // Some literals are split in two because a hex escape swallows any hex digits after it, as the c
  // of "copied" would be. \xc2 starts both the 8-bit controls, such as \xc2\x9b, and plain
  // characters, such as \xc2\xa9, so the byte after it decides; at the very end it stays as text.
  static const std::vector<Case> all{
      {"plain", "plain"},
      {"\x1b[1;32mgreen\x1b[0m", "green"},
      {"\x1b[38:2:255:0:0mred\x1b[?25l\x1b[>4;1m\x1b[<u", "red"},
      {"\x1b[" + longParameters + "mafter", "after"},
      {"title\x1b]0;a title\x07 set", "title set"},
      {"\x1b]8;;https://example.com\x1b\\link\x1b]8;;\x1b\\", "link"},
      {"\x1b]52;c;" + std::string(50000, 'A') + "\x07" "copied", "copied"},
      {"\x1bPq#0;2;0;0;0#1;2;100\x1b\\drawn", "drawn"},
      {"\x1b_application\x1b\\ and \x1b^private\x1b\\", " and "},
      {"\x1b(Bcharset \x1b" "7saved \x1b=keypad", "charset saved keypad"},
      {"\xc2\x9b" "31m8-bit \xc2\x9d" "0;t\xc2\x9c" "forms", "8-bit forms"},
      {"\xc3\xa9t\xc3\xa9 \x1b[1m\xe2\x9c\x93", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93"},
      {"cut in \x1b[12", "cut in "},
      {"cut in \x1b]0;never ended", "cut in "},
      {"lone \x1b", "lone "},
      {"broken \x1b[1\nnext", "broken \nnext"},
      {"escape before \x1b\xc3\xa9", "escape before \xc3\xa9"},
      {"string ended by \x1b]0;a\x1b\x1b\\ST", "string ended by ST"},
      {"\xc2\xa9 and \xc2", "\xc2\xa9 and \xc2"},
  };
  return all;
}

TEST(EscapeSequences, EachGoesWholeAndTheTextAroundItStays) {
  for (const auto& c : cases()) {
    const auto plain = withoutEscapeSequences(c.written);
    EXPECT_EQ(plain.text, c.text) << c.written.substr(0, 80);
    EXPECT_TRUE(plain.whole);
  }
}

TEST(EscapeSequences, TheResultStopsNearItsLimit) {
  // The limit counts text kept, not bytes read: \x1b[1m costs nothing, abc fills the 3, and def is
  // left over, so the result is not whole.
  const auto start = withoutEscapeSequences("\x1b[1mabcdef", 3);
  EXPECT_EQ(start.text, "abc");
  EXPECT_FALSE(start.whole);
  // A sequence before the limit is read to its end, whatever its length.
  const auto all = withoutEscapeSequences("\x1b[" + std::string(5000, '1') + "mabc", 3);
  EXPECT_EQ(all.text, "abc");
  EXPECT_TRUE(all.whole);
}

// A line longer than a reader keeps comes in pieces; a sequence may span any number of them.
TEST(EscapeSequences, ASequenceSplitAcrossPiecesGoesWholeAsInOnePiece) {
  for (const auto& c : cases()) {
    // Every cut feeds the whole string again, so the work grows with the square of its length.
    if (c.written.size() > 200) continue;
    for (std::size_t at = 0; at <= c.written.size(); ++at) {
      EscapeSequenceFilter filter;
      std::string text;
      const std::string_view written(c.written);
      EXPECT_EQ(filter.feed(written.substr(0, at), text), at);
      EXPECT_EQ(filter.feed(written.substr(at), text), written.size() - at);
      filter.finish(text);
      EXPECT_EQ(text, c.text) << c.written << " split at " << at;
    }
  }
  const struct {
    std::string opening, filler, closing;
  } huge[] = {
      {"\x1b[", "1;", "31m"},
      {"\x1b]52;c;", "AAAA", "\x07"},
      {"\x1b]8;;", "x", "\x1b\\"},
      {"\xc2\x90", "q", "\xc2\x9c"},
  };
  for (const auto& sequence : huge) {
    EscapeSequenceFilter filter;
    std::string text;
    filter.feed("before " + sequence.opening, text);
    // Only the filler's first character is repeated, 65536 times; ten such pieces keep one
    // sequence open for 640 KiB.
    const std::string piece(64 * 1024, sequence.filler.front());
    for (int i = 0; i < 10; ++i) filter.feed(piece, text);
    filter.feed(sequence.closing + "after", text);
    filter.finish(text);
    EXPECT_EQ(text, "before after") << sequence.opening;
  }
}

// The end of a line ends a sequence left open: nothing of it reaches the next line's text.
TEST(EscapeSequences, FinishingEndsASequenceLeftOpen) {
  EscapeSequenceFilter filter;
  std::string text;
  filter.feed("a\x1b]0;title never ended", text);
  filter.finish(text);
  // Without the finish before it, this line would be swallowed as more of the title, since nothing
  // in it closes the sequence.
  filter.feed("next line", text);
  filter.finish(text);
  EXPECT_EQ(text, "anext line");
}

}  // namespace
}  // namespace quor
