#include "QuorUI/browser/LogLineText.hpp"

#include "QuorKit/EscapeSequences.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorProcess/ServiceLog.hpp"

namespace quor::LogLineText {
namespace {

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
  // A line the log cut keeps the mark of the size it was printed with.
  const std::string_view logMark = ServiceLog::cutMarkOf(line);
  line.remove_suffix(logMark.size());
  const auto plain = withoutEscapeSequences(ServiceLog::lastRedraw(line), readBytes);
  std::string text = shownText(plain.text);
  replaceAll(text, "\u2029", " ");
  std::string start = prefixCharacters(text, shownCharacters);
  if (start.size() == text.size() && plain.whole) return text.append(logMark);
  return start + (logMark.empty() ? ServiceLog::cutMark(line.size()) : std::string(logMark));
}

}  // namespace quor::LogLineText
