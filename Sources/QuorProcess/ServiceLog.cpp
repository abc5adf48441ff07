#include "QuorProcess/ServiceLog.hpp"

#include <glib.h>

#include <iterator>
#include <utility>

namespace quor {
namespace {

// Blank: only tabs and Unicode space separators (category Zs); CR and LF are content.
bool isBlank(const std::string& line) {
  const char* end = line.data() + line.size();
  for (const char* at = line.data(); at < end; at = g_utf8_next_char(at)) {
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return false;
    if (c != '\t' && g_unichar_type(c) != G_UNICODE_SPACE_SEPARATOR) return false;
  }
  return true;
}

}  // namespace

void ServiceLog::append(std::vector<std::string> lines) {
  appended_ += lines.size();
  auto first = lines.begin();
  if (lines.size() >= maxLines) {
    lines_.clear();
    first = lines.end() - static_cast<std::ptrdiff_t>(maxLines);
  }
  const std::size_t total = lines_.size() + static_cast<std::size_t>(lines.end() - first);
  if (total > maxLines) lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(total - maxLines));
  lines_.insert(lines_.end(), std::make_move_iterator(first), std::make_move_iterator(lines.end()));
}

void ServiceLog::append(const std::vector<LineBatch>& batches) {
  std::size_t incoming = 0;
  for (const auto& batch : batches) incoming += batch.size();
  appended_ += incoming;
  std::size_t skipped = incoming > maxLines ? incoming - maxLines : 0;
  for (const auto& batch : batches) {
    if (skipped >= batch.size()) {
      skipped -= batch.size();
      continue;
    }
    for (std::size_t i = std::exchange(skipped, 0); i < batch.size(); ++i) push(batch[i]);
  }
}

// A full log reuses its oldest line's storage for the newest.
void ServiceLog::push(std::string_view line) {
  if (lines_.size() < maxLines) {
    lines_.emplace_back(line);
    return;
  }
  std::string reused = std::move(lines_.front());
  lines_.pop_front();
  reused.assign(line);
  lines_.push_back(std::move(reused));
}

std::optional<std::string> ServiceLog::lastNonBlankLine() const {
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line)
    if (!isBlank(*line)) return *line;
  return std::nullopt;
}

}  // namespace quor
