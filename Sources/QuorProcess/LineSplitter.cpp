#include "QuorProcess/LineSplitter.hpp"

#include <cstring>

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

// Where the next line feed at or after `from` is; `size` when there is none.
std::size_t nextFeed(const std::string& bytes, std::size_t from) {
  const void* feed = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
  return feed == nullptr ? bytes.size() : static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data());
}

}  // namespace

LineBatch LineSplitter::split(std::string_view bytes) {
  LineBatch batch;
  split(bytes, batch);
  return batch;
}

void LineSplitter::split(std::string_view bytes, LineBatch& batch) {
  batch.clear();
  if (cutsOverlongLines_) {
    for (const auto& line : cutLines(bytes)) batch.addLine(line);
    return;
  }
  // A line still short of its end and of the cap only waits: a long line is copied once.
  if (std::memchr(bytes.data(), '\n', bytes.size()) == nullptr && pending_.size() + bytes.size() <= maxLineBytes_) {
    pending_.append(bytes);
    return;
  }
  std::string& text = batch.text_;
  text.append(pending_).append(bytes);
  // The waiting bytes hold no line feed: the search starts at the new ones.
  std::size_t searchFrom = pending_.size();
  std::size_t lineStart = 0;
  for (;;) {
    const std::size_t end = nextFeed(text, searchFrom);
    while (end - lineStart > maxLineBytes_) {
      const std::size_t cut = characterBoundary(std::string_view(text).substr(lineStart, maxLineBytes_));
      batch.addSpan(lineStart, cut);
      lineStart += cut;
    }
    if (end == text.size()) break;
    batch.addSpan(lineStart, end - lineStart);
    lineStart = searchFrom = end + 1;
  }
  pending_.assign(text, lineStart);
  text.resize(lineStart);
  if (!batch.empty()) batch.decode();
}

LineBatch LineSplitter::finishBatch() {
  LineBatch batch;
  if (pending_.empty()) return batch;
  batch.addSpan(0, pending_.size());
  batch.text_ = std::move(pending_);
  pending_.clear();
  batch.decode();
  return batch;
}

std::vector<std::string> LineSplitter::cutLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t feedAt = bytes.find('\n');
    if (skipping_) {
      if (feedAt == std::string_view::npos) break;
      skipping_ = false;
      bytes.remove_prefix(feedAt + 1);
      continue;
    }
    const std::size_t segment = feedAt == std::string_view::npos ? bytes.size() : feedAt;
    if (pending_.size() + segment > maxLineBytes_) {
      pending_.append(bytes.substr(0, maxLineBytes_ - pending_.size()));
      const std::size_t cut = characterBoundary(pending_);
      lines.push_back(lossyUTF8(std::string_view(pending_).substr(0, cut)) + " " + cutNotice(maxLineBytes_));
      pending_.clear();
      skipping_ = true;
      continue;
    }
    pending_.append(bytes.substr(0, segment));
    if (feedAt == std::string_view::npos) break;
    lines.push_back(lossyUTF8(pending_));
    pending_.clear();
    bytes.remove_prefix(segment + 1);
  }
  return lines;
}

std::optional<std::string> LineSplitter::finish() {
  auto batch = finishBatch();
  if (batch.empty()) return std::nullopt;
  return std::string(batch[0]);
}

}  // namespace quor
