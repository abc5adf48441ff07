#include "QuorUI/browser/LogLineText.hpp"

#include "QuorKit/EscapeSequences.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor::LogLineText {
namespace {

// What a terminal would leave of a line drawn over itself: the text after the last carriage
// return that is followed by anything.
std::string_view lastRedraw(std::string_view line) {
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto lastReturn = line.rfind('\r');
  return lastReturn == std::string_view::npos ? line : line.substr(lastReturn + 1);
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Only the start of a long line is shown, so only that much of it is kept: enough bytes for the
// shown characters at their widest. Escape sequences are read to their ends whatever their
// length, so the text after a long one still shows.
constexpr std::size_t readBytes = 8 * shownCharacters;

}  // namespace

std::string shown(std::string_view line) {
  const auto plain = withoutEscapeSequences(lastRedraw(line), readBytes);
  std::string text = shownText(plain.text);
  replaceAll(text, "\u2029", " ");
  std::string start = prefixCharacters(text, shownCharacters);
  if (start.size() == text.size() && plain.whole) return text;
  const std::size_t kilobytes = (line.size() + 1023) / 1024;
  return start + "… (line cut, " + std::to_string(kilobytes) + " KB)";
}

}  // namespace quor::LogLineText
