#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorProcess/FailureLine.hpp"
#include "QuorProcess/ServiceLog.hpp"
#include "ToolFailures.hpp"

namespace quor {
namespace {

ServiceLog logOf(const std::string& output) {
  ServiceLog log;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < output.size();) {
    const auto end = output.find('\n', at);
    lines.push_back(output.substr(at, end - at));
    at = end == std::string::npos ? output.size() : end + 1;
  }
  log.append(std::move(lines));
  return log;
}

TEST(FailureLine, QuotesTheLineThatSaysWhatFailedNotTheToolsClosingLine) {
  for (const auto& failure : test::toolFailures())
    EXPECT_EQ(FailureLine::of(logOf(failure.output)), failure.quoted) << failure.tool;
}

// Colours and a CR LF's carriage return do not hide an error, and the quoted line is what a
// terminal shows of it: no colour, title or redraw of a progress line goes with it.
TEST(FailureLine, ReadsLinesThroughTheirColoursAndLineEndsAndQuotesThemPlain) {
  const std::string red = "\x1b[31mError:\x1b[39m Cannot find module 'vite'\r";
  EXPECT_EQ(FailureLine::of(logOf(red + "\nNode.js v20.20.2\r\n")), "Error: Cannot find module 'vite'");
  EXPECT_EQ(FailureLine::of(logOf("\x1b]0;vite\x07downloading 10%\rdownloading 100%\r\n\x1b[0m\n")),
            "downloading 100%");
}

// Only the newest lines are read: an error long before the end says nothing of the failure.
TEST(FailureLine, LooksOnlyAtTheNewestLines) {
  std::string output = "Error: an early warning that passed\n";
  for (std::size_t i = 0; i < FailureLine::lookBack; ++i) output += "serving request " + std::to_string(i) + "\n";
  output += "Killed\n";
  EXPECT_EQ(FailureLine::of(logOf(output)), "Killed");
  EXPECT_EQ(FailureLine::of(logOf("")), std::nullopt);
}

}  // namespace
}  // namespace quor
