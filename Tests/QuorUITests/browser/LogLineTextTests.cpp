#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorProcess/ServiceLog.hpp"
#include "QuorUI/browser/LogLineText.hpp"

namespace quor {
namespace {

TEST(LogLineText, EveryLineReadsAsOneLineOfValidText) {
  const struct {
    std::string printed;
    std::string shown;
  } cases[] = {
      {"plain", "plain"},
      {"\x1b[32mgreen\x1b[0m", "green"},
      {std::string("a\0b", 3), "a\u2400b"},
      {"10%\r50%\r100%", "100%"},
      {"windows line\r", "windows line"},
      {"\r\r", ""},
      {"para\u2029graph", "para graph"},
      {"bad \xff byte", "bad \uFFFD byte"},
      {"\x1b]0;title\x07\x1b]8;;https://example.com\x1b\\link\x1b]8;;\x1b\\ \x1b]52;c;aGk=\x07" "copied", "link copied"},
      {"\x1b[" + std::string(100000, '1') + "mafter a long sequence", "after a long sequence"},
      {"\x1b[?2004h\x1b[38:5:1mbell\x07 and\ttab", "bell\u2407 and\ttab"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogLineText::shown(c.printed), c.shown) << c.printed;
}

TEST(LogLineText, ALongLineShowsItsStartAndHowLongItWas) {
  const std::string exact(LogLineText::shownCharacters, 'x');
  EXPECT_EQ(LogLineText::shown(exact), exact);
  EXPECT_EQ(LogLineText::shown(std::string(2 * 1024 * 1024, 'x')), exact + "… (line cut, 2048 KB)");
  // Characters, not bytes: a line of accented letters is cut at the same count.
  std::string accented;
  for (std::size_t i = 0; i <= LogLineText::shownCharacters; ++i) accented += "é";
  const std::string shown = LogLineText::shown(accented);
  EXPECT_EQ(shown.substr(0, shown.find("…")).size(), 2 * LogLineText::shownCharacters);
}

// The log keeps a long line's start and the size it was printed with; the view says that size,
// and a colour code the log's cut went through shows nothing of itself.
TEST(LogLineText, ALineTheLogCutShowsTheSizeItWasPrinted) {
  std::string coloured;
  for (int i = 0; i < 11377; ++i) coloured += "\x1b[1mx\x1b[0m";  // 100 KB, 9 bytes a letter
  ServiceLog log;
  log.append(std::vector<std::string>{std::string(100 * 1024, 'x'), coloured});
  EXPECT_EQ(LogLineText::shown(log[0]), std::string(LogLineText::shownCharacters, 'x') + "… (line cut, 100 KB)");
  // Its colour codes take no room in the log: the letters it keeps fill the line shown.
  EXPECT_EQ(LogLineText::shown(log[1]), std::string(LogLineText::shownCharacters, 'x') + "… (line cut, 100 KB)");
}

}  // namespace
}  // namespace quor
