#include "QuorProcess/LineBatch.hpp"

#include <glib.h>

#include "QuorKit/Utf8.hpp"

namespace quor {

std::vector<std::string> LineBatch::strings() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) lines.emplace_back((*this)[i]);
  return lines;
}

void LineBatch::clear() {
  text_.clear();
  spans_.clear();
}

void LineBatch::addSpan(std::size_t start, std::size_t length) {
  spans_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)});
}

void LineBatch::addLine(std::string_view line) {
  const std::size_t start = text_.size();
  text_.append(line);
  addSpan(start, line.size());
  text_.push_back('\n');
}

// A line feed is never part of a multi-byte sequence, so a text that is valid as a whole holds
// only valid lines. GLib's check also stops at NUL bytes: those texts go line by line.
void LineBatch::decode() {
  if (g_utf8_validate_len(text_.data(), text_.size(), nullptr)) return;
  LineBatch decoded;
  decoded.text_.reserve(text_.size());
  decoded.spans_.reserve(spans_.size());
  for (std::size_t i = 0; i < size(); ++i) {
    const std::size_t start = decoded.text_.size();
    decoded.text_ += lossyUTF8((*this)[i]);
    decoded.addSpan(start, decoded.text_.size() - start);
    decoded.text_.push_back('\n');
  }
  *this = std::move(decoded);
}

}  // namespace quor
