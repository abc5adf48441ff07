#include "QuorProcess/ServiceLog.hpp"

#include <glib.h>

#include <algorithm>
#include <utility>

#include "QuorKit/EscapeSequences.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

// Blank: only tabs and Unicode space separators (category Zs); CR and LF are content.
bool isBlank(std::string_view line) {
  const char* end = line.data() + line.size();
  for (const char* at = line.data(); at < end; at = g_utf8_next_char(at)) {
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return false;
    if (c != '\t' && g_unichar_type(c) != G_UNICODE_SPACE_SEPARATOR) return false;
  }
  return true;
}

constexpr std::string_view cutMarkStart = "\u2026 (line cut, ";

// The most a cut goes back from the limit: over a split character.
constexpr std::size_t longestCharacter = 4;

}  // namespace

std::string ServiceLog::cutMark(std::size_t bytes) {
  return std::string(cutMarkStart) + std::to_string((bytes + 1023) / 1024) + " KB)";
}

// Only where the log's own cut leaves a mark: right after a start of `maxLineBytes` bytes, less
// the bytes of a character the limit would have split.
std::string_view ServiceLog::cutMarkOf(std::string_view keptLine) {
  if (!keptLine.ends_with(" KB)")) return {};
  const std::size_t mark = keptLine.rfind(cutMarkStart);
  if (mark == std::string_view::npos || mark > maxLineBytes || mark + longestCharacter < maxLineBytes) return {};
  return keptLine.substr(mark);
}

std::string_view ServiceLog::lastRedraw(std::string_view line) {
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto lastReturn = line.rfind('\r');
  return lastReturn == std::string_view::npos ? line : line.substr(lastReturn + 1);
}

std::string ServiceLog::plainText(std::string_view line) {
  return withControlsApplied(withoutEscapeSequences(lastRedraw(line)).text);
}

void ServiceLog::keep(std::string_view line, std::string& kept) {
  if (line.size() <= maxLineBytes) {
    kept.assign(line);
    return;
  }
  const std::string_view redraw = lastRedraw(line);
  if (redraw.size() <= maxLineBytes) {
    kept.assign(redraw);
    return;
  }
  // Its escape sequences go whole before it is cut, however long one is: a cut through one would
  // show its bytes as text, and one longer than the limit would leave nothing of what follows it.
  auto text = withoutEscapeSequences(redraw, maxLineBytes + 1);
  if (text.whole && text.text.size() <= maxLineBytes) {
    kept.assign(text.text);
    return;
  }
  const std::string_view start = leadingBytes(text.text, maxLineBytes);
  const std::string mark = cutMark(line.size());
  kept.clear();
  kept.reserve(start.size() + mark.size());
  kept.append(start).append(mark);
}

void ServiceLog::append(std::vector<std::string> lines) {
  appended_ += lines.size();
  const std::size_t first = lines.size() > maxLines ? lines.size() - maxLines : 0;
  for (std::size_t i = first; i < lines.size(); ++i) push(lines[i]);
}

void ServiceLog::append(const LineBatch& lines) {
  appended_ += lines.size();
  lines.forEachFrom(lines.size() > maxLines ? lines.size() - maxLines : 0, [this](std::string_view line) { push(line); });
}

void ServiceLog::append(const std::vector<LineBatch>& batches) {
  for (const auto& batch : batches) append(batch);
}

void ServiceLog::push(std::string_view line) {
  if (lines_.size() < maxLines) {
    keep(line, lines_.emplace_back());
    return;
  }
  keep(line, lines_[oldest_]);
  oldest_ = oldest_ + 1 == lines_.size() ? 0 : oldest_ + 1;
}

bool ServiceLog::operator==(const ServiceLog& other) const {
  return appended_ == other.appended_ && clears_ == other.clears_ && size() == other.size() &&
         std::equal(begin(), end(), other.begin());
}

std::optional<std::string> ServiceLog::lastNonBlankLine() const {
  for (std::size_t index = size(); index-- > 0;)
    if (!isBlank((*this)[index])) return (*this)[index];
  return std::nullopt;
}

std::optional<std::string> ServiceLog::lastShownLine(bool (*passOver)(std::string_view)) const {
  for (std::size_t index = size(); index-- > 0;) {
    std::string text = plainText((*this)[index]);
    if (!isBlank(text) && (passOver == nullptr || !passOver(text))) return text;
  }
  return std::nullopt;
}

}  // namespace quor
