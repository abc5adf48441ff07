/*
 * Checks the helpers that cut, count, trim and prepare text for display, comparing their results
 * byte for byte. The calls share no state; larger sets of inputs sit in tables of text and
 * expected output, and a failing row is reported with its text. A character here is what a reader
 * sees as one sign, so a limit of 1 can return many bytes. The display helpers treat line breaks
 * and direction controls differently, so similar inputs have different expectations in the later
 * tests.
 */
#include <gtest/gtest.h>

#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

TEST(TextCut, CutsBetweenWholeCharacters) {
  const std::string combining = "e\xCC\x81";                                   // e + acute
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // 👨‍👩‍👧
  const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";                // 👍🏽
  const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";                         // ❤️
  const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";                 // 🇩🇪
  // Four regional indicators in a row with nothing between the flags: they must be paired from the
  // start, so a count of 1 takes the first two, which are eight bytes.
  const std::string flags = flag + "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";          // 🇩🇪🇫🇷
  struct Case {
    std::string text;
    std::size_t count;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"hello", 3, "hel"},
      {"hi", 80, "hi"},
      {"", 5, ""},
      {"abc", 0, ""},
      {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},          // é as one two-byte code point
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 2, "\xE6\x97\xA5\xE6\x9C\xAC"},  // 日本語
      {"\xF0\x9F\x98\x80!", 1, "\xF0\x9F\x98\x80"},  // four-byte emoji
      {combining + "x", 1, combining},
      {"a" + combining + combining, 2, "a" + combining},
      {family + "x", 1, family},
      {thumb + "x", 1, thumb},
      {heart + "x", 1, heart},
      {flags, 1, flag},
      {"a\r\nb", 2, "a\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(prefixCharacters(c.text, c.count), c.expected);
  }
  // The joined emoji is 1, the accented letter 1 and the flags 2. Counting code points would give
  // 11 and counting bytes 37.
  EXPECT_EQ(characterCount(family + combining + flags), 4u);
}

TEST(TextCut, InvalidBytesCountAsCharactersOfTheirOwn) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xFF
  // escape.
  EXPECT_EQ(prefixCharacters("a\xFF" "b", 2), "a\xFF");
  // These are the first two bytes of a three-byte sequence. Without the third they are no
  // character, so each counts alone and a count of 1 returns one byte.
  EXPECT_EQ(prefixCharacters("\xE6\x97", 1), "\xE6");
}

TEST(TextCut, Trimming) {
  // The newline at the end is neither a space nor a tab, so it also protects the blanks before it.
  EXPECT_EQ(trimmingSpacesAndTabs(" \t a b \t\n"), "a b \t\n");
  EXPECT_EQ(trimmingSpacesAndTabs("\t \t"), "");
  EXPECT_EQ(trimmingWhitespace("\n\t a b \r\n\xE2\x80\x83"), "a b");  // em space at the end
  EXPECT_EQ(trimmingWhitespace("\xC2\xA0x"), "x");                     // no-break space
  EXPECT_EQ(trimmingWhitespace(" \n "), "");
}

TEST(TextCut, ANameIsDrawnAsItsFirstPartOnOneLine) {
  const std::string combining = "e\xCC\x81";  // e + acute
  struct Case {
    std::string text;
    std::size_t characters;
    std::string expected;
  };
  // The limit counts characters and the ellipsis comes on top: three of "Ada Lovelace" give "Ada"
  // plus the ellipsis, while text that fits gets none. Control codes that do not space or break
  // text become the picture at U+2400 plus the code, so 0x1B shows as U+241B; DEL has its own at
  // U+2421.
  const std::vector<Case> cases{
      {"Ada Lovelace", 200, "Ada Lovelace"},
      {"", 200, ""},
      {"Ada\nLovelace", 200, "Ada Lovelace"},
      {"Ada\r\nLovelace\r", 200, "Ada Lovelace "},
      {"a\u2028b\u2029c\x0B" "d\x0C" "e\u0085f", 200, "a b c d e f"},
      {"Ada Lovelace", 3, "Ada\u2026"},
      {"Ad" + combining + "x", 3, "Ad" + combining + "\u2026"},
      {"one\xFFtwo", 200, "one\uFFFDtwo"},
      {"tab\there", 200, "tab here"},
      // Nothing in a name reorders what is drawn or hides behind a box.
      {"feat\u202Eevil", 200, "featevil"},
      {"Eve\u202E", 200, "Eve"},
      {"\u2067abc\u2069\u200F\u061C", 200, "abc"},
      {"Eve\x1B]0;T\x07", 200, "Eve\u241B]0;T\u2407"},
      {std::string("a\0b\x7F", 4), 200, "a\u2400b\u2421"},
      {"c1\u009Bm", 200, "c1\uFFFDm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(oneLine(c.text, c.characters), c.expected);
  }
  // A megabyte of lines: only the start is read.
  std::string huge;
  while (huge.size() < 1024 * 1024) huge += "Ada Lovelace\n";
  const std::string drawn = oneLine(huge);
  // The one extra character is the ellipsis.
  EXPECT_EQ(characterCount(drawn), oneLineCharacters + 1);
  EXPECT_EQ(drawn.find('\n'), std::string::npos);
  EXPECT_TRUE(drawn.ends_with("\u2026"));
}

TEST(TextCut, ShownTextKeepsItsLinesAndFoolsNoEye) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"two\nlines\tand a tab", "two\nlines\tand a tab"},
      {"windows\r\nlines\r", "windows\nlines\u240D"},
      {"\u202Dreversed\u202C and \u2066isolated\u2069 \u200Emarked", "reversed and isolated marked"},
      {"\x1B[31mred", "\u241B[31mred"},
      {"bell\x07 nul" + std::string(1, '\0'), "bell\u2407 nul\u2400"},
      {"bad \xFF byte \u0085", "bad \uFFFD byte \uFFFD"},
      {"\u05E9\u05DC\u05D5\u05DD and \u00E9", "\u05E9\u05DC\u05D5\u05DD and \u00E9"},
  };
  // Unlike oneLine, shownText keeps line feeds and tabs. CR LF becomes a plain line feed, but a
  // lone carriage return is shown as U+240D, and U+0085 becomes U+FFFD instead of a space.
  for (const auto& c : cases) EXPECT_EQ(shownText(c.text), c.shown) << c.text;
}

// A path shows its end, so it is shown whole; a diff is read as code, so what reorders it is
// named where it stands instead of being left out (the "Trojan Source" lines).
TEST(TextCut, PathsShowWholeOnOneLineAndCodeNamesWhatReordersIt) {
  // At 309 characters, this must come back unshortened from both functions.
  const std::string longPath = std::string(300, 'a') + "/file.txt";
  const struct {
    std::string text;
    std::string onOneLine;
    std::string asCode;
  } cases[] = {
      {"file\u202Etxt.exe", "filetxt.exe", "file<U+202E>txt.exe"},
      {"ev\u202Elif/web", "evlif/web", "ev<U+202E>lif/web"},
      {"if (isAdmin) {\u2066\u2069 // check", "if (isAdmin) { // check", "if (isAdmin) {<U+2066><U+2069> // check"},
      {"\u200E\u200F\u061C\u202A\u202B\u202C\u202D\u2067\u2068", "",
       "<U+200E><U+200F><U+061C><U+202A><U+202B><U+202C><U+202D><U+2067><U+2068>"},
      {"new\nline\ttab\r\n", "new line tab ", "new\nline\ttab\n"},
      {"bell\x07 \xFF", "bell\u2407 \uFFFD", "bell\u2407 \uFFFD"},
      {longPath, longPath, longPath},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shownOnOneLine(c.text), c.onOneLine) << c.text;
    EXPECT_EQ(shownCode(c.text), c.asCode) << c.text;
  }
}

}  // namespace
}  // namespace quor
