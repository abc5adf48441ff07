#include "QuorUI/browser/LogLineText.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorKit/Utf8.hpp"
#include "QuorProcess/PortParser.hpp"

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

// Only the start of a long line is shown, so only that much of it is cleaned: enough bytes for
// the shown characters at their widest, with room for escape codes among them.
constexpr std::size_t readBytes = 8 * shownCharacters;

}  // namespace

std::string shown(std::string_view line) {
  const std::string_view redraw = lastRedraw(line);
  std::string text = lossyUTF8(PortParser::stripANSI(redraw.substr(0, readBytes)));
  replaceAll(text, std::string_view("\0", 1), "\u2400");
  replaceAll(text, "\u2029", " ");
  std::string start = prefixCharacters(text, shownCharacters);
  if (start.size() == text.size() && redraw.size() <= readBytes) return text;
  const std::size_t kilobytes = (line.size() + 1023) / 1024;
  return start + "… (line cut, " + std::to_string(kilobytes) + " KB)";
}

}  // namespace quor::LogLineText
