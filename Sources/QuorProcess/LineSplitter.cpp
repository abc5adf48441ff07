#include "QuorProcess/LineSplitter.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Where to cut `bytes` so that no character is split: before a last, incomplete sequence.
std::size_t characterBoundary(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if (isContinuation(byte)) continue;
    const std::size_t start = size - back;
    return (sequenceLength(byte) > back && start > 0) ? start : size;
  }
  return size;
}

}  // namespace

std::vector<std::string> LineSplitter::feed(std::string_view bytes) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
  while (!bytes.empty()) {
    if (skipping_) {
      const std::size_t end = bytes.find('\n');
      if (end == std::string_view::npos) break;
      skipping_ = false;
      bytes.remove_prefix(end + 1);
      continue;
    }
    const std::size_t feedAt = bytes.find('\n');
    const std::size_t segment = feedAt == std::string_view::npos ? bytes.size() : feedAt;
    if (pending_.size() + segment > maxLineBytes_) {
      const std::size_t room = maxLineBytes_ - pending_.size();
      pending_.append(bytes.substr(0, room));
      bytes.remove_prefix(room);
      breakAtCap(lines);
      continue;
    }
    if (feedAt == std::string_view::npos) {
      pending_.append(bytes);
      break;
    }
    if (pending_.empty()) {
      lines.push_back(lossyUTF8(bytes.substr(0, segment)));
    } else {
      pending_.append(bytes.substr(0, segment));
      lines.push_back(lossyUTF8(pending_));
      pending_.clear();
    }
    bytes.remove_prefix(segment + 1);
  }
  return lines;
}

void LineSplitter::breakAtCap(std::vector<std::string>& lines) {
  const std::size_t cut = characterBoundary(pending_);
  std::string line = lossyUTF8(std::string_view(pending_).substr(0, cut));
  if (cutsOverlongLines_) {
    lines.push_back(line + " " + cutNotice(maxLineBytes_));
    pending_.clear();
    skipping_ = true;
    return;
  }
  lines.push_back(std::move(line));
  pending_.erase(0, cut);
}

std::optional<std::string> LineSplitter::finish() {
  if (pending_.empty()) return std::nullopt;
  std::string last = lossyUTF8(pending_);
  pending_.clear();
  return last;
}

}  // namespace quor
