#include "QuorProcess/LineBatch.hpp"

#include <cstring>

#include "QuorKit/Utf8.hpp"

namespace quor {

std::vector<std::string> LineBatch::strings() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  forEach([&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::size_t LineBatch::offsetOf(std::size_t index) const {
  if (index >= count_) return text_.size();
  std::size_t at = 0;
  if (index <= count_ / 2) {
    for (std::size_t line = 0; line < index; ++line) at = text_.find('\n', at) + 1;
    return at;
  }
  // Back from the end: the feed before the wanted line is the (count - index)-th from the end.
  at = text_.size() - 1;  // the last line's feed
  for (std::size_t line = count_; line > index; --line) {
    const void* feed = at == 0 ? nullptr : memrchr(text_.data(), '\n', at);
    if (feed == nullptr) return 0;
    at = static_cast<std::size_t>(static_cast<const char*>(feed) - text_.data());
  }
  return at + 1;
}

void LineBatch::clear() {
  text_.clear();
  count_ = 0;
}

void LineBatch::append(const LineBatch& other) {
  text_.append(other.text_);
  count_ += other.count_;
}

void LineBatch::addLine(std::string_view line) {
  text_.append(line);
  text_.push_back('\n');
  ++count_;
}

// A line feed is never part of a multi-byte sequence, so a text that is valid as a whole holds
// only valid lines. GLib's check also stops at NUL bytes: those texts go line by line.
void LineBatch::decode() {
  if (isUTF8WithoutNUL(text_)) return;
  LineBatch decoded;
  decoded.text_.reserve(text_.size());
  forEach([&decoded](std::string_view line) { decoded.addLine(lossyUTF8(line)); });
  *this = std::move(decoded);
}

}  // namespace quor
