#include "QuorKit/EscapeSequences.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quor {
namespace {

constexpr unsigned char escape = 0x1B, bell = 0x07;
// UTF-8 writes the C1 controls U+0080-U+009F as this byte and a second one.
constexpr unsigned char c1Lead = 0xC2, stringTerminator = 0x9C;

bool within(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

bool isIntermediate(unsigned char byte) { return within(byte, 0x20, 0x2F); }

// Where the bytes that may open a sequence (ESC, a C1 lead) are, found with memchr: plain text
// goes over in runs. The next ESC is remembered, so text full of other characters that start
// with a C1 lead ("©", "é") is still read in one pass.
class Openings {
 public:
  explicit Openings(std::string_view piece) : piece_(piece), escape_(find(escape, 0, piece.size())) {}

  // The first opening at or after `at`; the piece's size when there is none.
  std::size_t next(std::size_t at) {
    if (escape_ < at) escape_ = find(escape, at, piece_.size());
    return find(c1Lead, at, escape_);
  }

 private:
  std::size_t find(unsigned char byte, std::size_t from, std::size_t to) const {
    const void* found = std::memchr(piece_.data() + from, byte, to - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - piece_.data()) : to;
  }

  std::string_view piece_;
  std::size_t escape_;
};

}  // namespace

TerminalText withoutEscapeSequences(std::string_view text, std::size_t limit) {
  TerminalText result;
  EscapeSequenceFilter filter;
  result.whole = filter.feed(text, result.text, limit) == text.size();
  if (result.whole) filter.finish(result.text);
  return result;
}

std::string withControlsApplied(std::string_view line) {
  const auto isControl = [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; };
  if (std::ranges::none_of(line, isControl)) return std::string(line);
  // The cells of the line, each one character (its UTF-8 bytes), and the cursor among them.
  std::vector<std::string_view> cells;
  std::size_t cursor = 0;
  for (std::size_t at = 0; at < line.size();) {
    std::size_t end = at + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    const std::string_view character = line.substr(at, end - at);
    at = end;
    if (character == "\b") {
      if (cursor > 0) --cursor;
    } else if (!isControl(character[0])) {
      if (cursor < cells.size()) cells[cursor] = character;
      else cells.push_back(character);
      ++cursor;
    }
  }
  std::string drawn;
  drawn.reserve(line.size());
  for (const auto cell : cells) drawn.append(cell);
  return drawn;
}

std::size_t EscapeSequenceFilter::feed(std::string_view piece, std::string& text, std::size_t limit) {
  Openings openings(piece);
  std::size_t at = 0;
  while (at < piece.size()) {
    if (state_ != State::text) {
      if (readInSequence(static_cast<unsigned char>(piece[at]), text)) ++at;
      continue;
    }
    if (text.size() >= limit) break;
    const std::size_t next = openings.next(at);
    const std::size_t run = std::min(next - at, limit - text.size());
    text.append(piece, at, run);
    at += run;
    if (at == next && at < piece.size() && text.size() < limit) {
      state_ = static_cast<unsigned char>(piece[at]) == escape ? State::escape : State::c1;
      ++at;
    }
  }
  return at;
}

void EscapeSequenceFilter::finish(std::string& text) {
  // A C1 lead at the very end is a character cut short, not a control: it stays as text.
  if (state_ == State::c1) text.push_back(static_cast<char>(c1Lead));
  state_ = State::text;
}

bool EscapeSequenceFilter::readInSequence(unsigned char byte, std::string& text) {
  switch (state_) {
    case State::text:
      return false;
    case State::escape:
      switch (byte) {
        case '[': state_ = State::controlParameters; return true;
        case ']': case 'P': case 'X': case '^': case '_': state_ = State::string; return true;
        default: break;
      }
      if (isIntermediate(byte)) state_ = State::shortEscape;
      else {
        // A final byte ends a short escape; after any other byte the ESC goes alone.
        state_ = State::text;
        return within(byte, 0x30, 0x7E);
      }
      return true;
    case State::c1:
      switch (byte) {
        case 0x9B: state_ = State::controlParameters; return true;
        case 0x9D: case 0x90: case 0x98: case 0x9E: case 0x9F: state_ = State::string; return true;
        default:
          // Any other character that starts with this byte (a C1 control that opens nothing,
          // "©", "é") is text.
          text.push_back(static_cast<char>(c1Lead));
          state_ = State::text;
          return false;
      }
    case State::shortEscape:
      if (isIntermediate(byte)) return true;
      state_ = State::text;
      return within(byte, 0x30, 0x7E);
    case State::controlParameters:
      if (within(byte, 0x30, 0x3F)) return true;
      [[fallthrough]];
    case State::controlIntermediates:
      if (isIntermediate(byte)) {
        state_ = State::controlIntermediates;
        return true;
      }
      // A byte that has no place in the sequence ends it there, and stays as text.
      state_ = State::text;
      return within(byte, 0x40, 0x7E);
    case State::string:
      if (byte == bell) state_ = State::text;
      else if (byte == escape) state_ = State::stringEscape;
      else if (byte == c1Lead) state_ = State::stringC1;
      return true;
    case State::stringEscape:
    case State::stringC1: {
      const bool ends = state_ == State::stringEscape ? byte == '\\' : byte == stringTerminator;
      state_ = ends ? State::text : State::string;
      return ends;
    }
  }
  return true;
}

}  // namespace quor
