#include "QuorProcess/LineSplitter.hpp"

#include <cstdint>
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

// Where the last line feed in `bytes` is, if any.
std::optional<std::size_t> lastFeed(std::string_view bytes) {
  const void* feed = memrchr(bytes.data(), '\n', bytes.size());
  if (feed == nullptr) return std::nullopt;
  return static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data());
}

constexpr std::uint64_t inEachByte(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }

// A one in each byte of `word` that is a line feed, a zero in the others: exact, as no byte
// borrows from or carries into its neighbour.
std::uint64_t feedsOf(std::uint64_t word) {
  const std::uint64_t x = word ^ inEachByte('\n');
  return (~(((x & inEachByte(0x7F)) + inEachByte(0x7F)) | x | inEachByte(0x7F))) >> 7;
}

// The line feeds in `bytes`, eight bytes at a time: each byte of a sum counts up to 255 before
// the sum's bytes are added up, in pairs first so that no total overflows.
std::size_t countFeeds(std::string_view bytes) {
  constexpr std::uint64_t lowBytesOfPairs = 0x00FF00FF00FF00FFULL, inEachPair = 0x0001000100010001ULL;
  std::size_t count = 0, at = 0;
  while (at + 8 <= bytes.size()) {
    std::uint64_t sums = 0;
    for (int round = 0; round < 255 && at + 8 <= bytes.size(); ++round, at += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + at, sizeof word);
      sums += feedsOf(word);
    }
    const std::uint64_t pairs = (sums & lowBytesOfPairs) + ((sums >> 8) & lowBytesOfPairs);
    count += static_cast<std::size_t>((pairs * inEachPair) >> 48);
  }
  for (; at < bytes.size(); ++at) count += bytes[at] == '\n' ? 1 : 0;
  return count;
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
  bytes = redraw(bytes);
  while (!bytes.empty()) bytes = overlong_ ? readOverlong(bytes, batch) : readLines(bytes, batch);
  if (!batch.empty()) batch.decode();
}

// Most reads hold no carriage return at all and pass as they are. Otherwise the read is copied
// a stretch between two returns at a time, and a return that no line feed follows cuts the copy
// back to where its line began: in this read, or before it, when the line is the one waiting.
std::string_view LineSplitter::redraw(std::string_view bytes) {
  if (bytes.empty()) return bytes;
  const bool returnBefore = std::exchange(returnAtEnd_, false);
  if (!returnBefore && std::memchr(bytes.data(), '\r', bytes.size()) == nullptr) return bytes;
  std::string& kept = redrawn_;
  kept.clear();
  // Where the current line starts in `kept`; while no line feed has been copied it is the line
  // that started before this read.
  std::size_t lineStart = 0;
  bool inWaitingLine = true;
  const auto returnToLineStart = [&] {
    kept.resize(lineStart);
    if (inWaitingLine) dropWaitingLine();
  };
  if (returnBefore) {
    if (bytes.front() == '\n') kept.push_back('\r');
    else returnToLineStart();
  }
  for (std::size_t at = 0;;) {
    const void* found = std::memchr(bytes.data() + at, '\r', bytes.size() - at);
    const std::size_t end =
        found == nullptr ? bytes.size() : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    const std::string_view stretch = bytes.substr(at, end - at);
    if (const auto feed = lastFeed(stretch)) {
      lineStart = kept.size() + *feed + 1;
      inWaitingLine = false;
    }
    kept.append(stretch);
    if (found == nullptr) break;
    at = end + 1;
    if (at == bytes.size()) {
      returnAtEnd_ = true;
      break;
    }
    if (bytes[at] == '\n') kept.push_back('\r');
    else returnToLineStart();
  }
  return kept;
}

void LineSplitter::dropWaitingLine() {
  pending_.clear();
  if (!overlong_) return;
  escapes_.finish(pending_);
  pending_.clear();
  overlong_ = false;
}

std::string_view LineSplitter::readLines(std::string_view bytes, LineBatch& batch) {
  // A line still short of its end and of the cap only waits: a long line is copied once.
  if (std::memchr(bytes.data(), '\n', bytes.size()) == nullptr && pending_.size() + bytes.size() <= maxLineBytes_) {
    pending_.append(bytes);
    return {};
  }
  std::string& text = batch.text_;
  const std::size_t base = text.size(), waiting = pending_.size();
  text.reserve(base + waiting + bytes.size());  // one allocation at most, not one per doubling
  text.append(pending_).append(bytes);
  // The waiting bytes hold no line feed: the search starts at the new ones.
  std::size_t searchFrom = base + waiting;
  std::size_t lineStart = base;
  if (const auto end = endOfShortLines(std::string_view(text).substr(base), waiting)) {
    batch.count_ += countFeeds(std::string_view(text).substr(searchFrom, *end - waiting));
    pending_.assign(text, base + *end);
    text.resize(base + *end);
    return {};
  }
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
    ++batch.count_;
    lineStart = searchFrom = end + 1;
  }
  pending_.assign(text, lineStart);
  text.resize(lineStart);
  return {};
}

// Most reads hold only lines far shorter than the cap: their line feeds are counted, not
// found one by one. Each step looks for the last line feed within the cap of a line's start,
// so it goes on by about the cap at a time.
std::optional<std::size_t> LineSplitter::endOfShortLines(std::string_view text, std::size_t waiting) const {
  const auto last = lastFeed(text.substr(waiting));
  if (!last || text.size() - (waiting + *last + 1) > maxLineBytes_) return std::nullopt;
  const std::size_t end = waiting + *last + 1;
  for (std::size_t lineStart = 0; end - 1 - lineStart > maxLineBytes_;) {
    const auto feed = lastFeed(text.substr(lineStart, maxLineBytes_ + 1));
    if (!feed) return std::nullopt;
    lineStart += *feed + 1;
  }
  return end;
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
  // A return at the very end redraws nothing: no text came after it.
  if (std::exchange(returnAtEnd_, false)) pending_.push_back('\r');
  if (pending_.empty()) return batch;
  batch.addLine(pending_);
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
  return batch.strings().front();
}

}  // namespace quor
