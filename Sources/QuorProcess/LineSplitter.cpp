#include "QuorProcess/LineSplitter.hpp"

#include <cstring>
#include <utility>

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
  while (!bytes.empty()) bytes = overlong_ ? readOverlong(bytes, batch) : readLines(bytes, batch);
  if (!batch.empty()) batch.decode();
}

std::string_view LineSplitter::readLines(std::string_view bytes, LineBatch& batch) {
  // A line still short of its end and of the cap only waits: a long line is copied once.
  if (std::memchr(bytes.data(), '\n', bytes.size()) == nullptr && pending_.size() + bytes.size() <= maxLineBytes_) {
    pending_.append(bytes);
    return {};
  }
  std::string& text = batch.text_;
  const std::size_t base = text.size(), waiting = pending_.size();
  text.append(pending_).append(bytes);
  // The waiting bytes hold no line feed: the search starts at the new ones.
  std::size_t searchFrom = base + waiting;
  std::size_t lineStart = base;
  for (;;) {
    const std::size_t end = nextFeed(text, searchFrom);
    if (end - lineStart > maxLineBytes_) {
      text.resize(lineStart);
      const bool startsWaiting = lineStart == base;
      const std::string start = startsWaiting ? std::exchange(pending_, {}) : std::string();
      pending_.clear();
      overlong_ = true;
      readOverlong(start, batch);
      return bytes.substr(startsWaiting ? 0 : lineStart - base - waiting);
    }
    if (end == text.size()) break;
    batch.addSpan(lineStart, end - lineStart);
    lineStart = searchFrom = end + 1;
  }
  pending_.assign(text, lineStart);
  text.resize(lineStart);
  return {};
}

std::string_view LineSplitter::readOverlong(std::string_view bytes, LineBatch& batch) {
  const void* feed = std::memchr(bytes.data(), '\n', bytes.size());
  const std::size_t lineEnd = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data()) : bytes.size();
  std::string_view line = bytes.substr(0, lineEnd);
  while (!line.empty()) {
    line.remove_prefix(escapes_.feed(line, pending_, maxLineBytes_ + 1));
    if (pending_.size() > maxLineBytes_) breakPiece(batch);
  }
  if (!feed) return {};
  escapes_.finish(pending_);
  while (pending_.size() > maxLineBytes_) breakPiece(batch);
  batch.addLine(pending_);
  pending_.clear();
  overlong_ = false;
  return bytes.substr(lineEnd + 1);
}

void LineSplitter::breakPiece(LineBatch& batch) {
  const std::size_t cut = characterBoundary(std::string_view(pending_).substr(0, maxLineBytes_));
  batch.addLine(std::string_view(pending_).substr(0, cut));
  pending_.erase(0, cut);
}

LineBatch LineSplitter::finishBatch() {
  LineBatch batch;
  if (overlong_) {
    escapes_.finish(pending_);
    overlong_ = false;
  }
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
