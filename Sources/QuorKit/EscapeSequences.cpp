#include "QuorKit/EscapeSequences.hpp"

#include <optional>

namespace quor {
namespace {

constexpr unsigned char escape = 0x1B, bell = 0x07;

unsigned char byteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

bool within(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The character after ESC that a C1 control (U+0080-U+009F, two bytes in UTF-8) stands for,
// for those that open a sequence.
std::optional<char> sevenBitForm(unsigned char c1) {
  switch (c1) {
    case 0x9B: return '[';
    case 0x9D: return ']';
    case 0x90: return 'P';
    case 0x98: return 'X';
    case 0x9E: return '^';
    case 0x9F: return '_';
    default: return std::nullopt;
  }
}

// Where a string command's text ends: after BEL, ESC "\" or the C1 string terminator.
std::size_t afterString(std::string_view text, std::size_t at) {
  for (; at < text.size(); ++at) {
    const unsigned char byte = byteAt(text, at);
    if (byte == bell) return at + 1;
    if (at + 1 < text.size() && ((byte == escape && text[at + 1] == '\\') || (byte == 0xC2 && byteAt(text, at + 1) == 0x9C)))
      return at + 2;
  }
  return text.size();
}

// Where the sequence opened by `kind` (the character after ESC) at `at` ends. A byte that has
// no place in a sequence ends it there, and stays as text.
std::size_t afterSequence(std::string_view text, char kind, std::size_t at) {
  switch (kind) {
    case ']': case 'P': case 'X': case '^': case '_': return afterString(text, at);
    case '[':
      while (at < text.size() && within(byteAt(text, at), 0x30, 0x3F)) ++at;  // parameters
      break;
    default: {
      // A short escape: `kind` is its first intermediate byte or its final byte. After any
      // other byte the ESC goes alone.
      const auto first = static_cast<unsigned char>(kind);
      if (!within(first, 0x20, 0x7E)) return at - 1;
      if (!within(first, 0x20, 0x2F)) return at;
    }
  }
  while (at < text.size() && within(byteAt(text, at), 0x20, 0x2F)) ++at;  // intermediates
  const unsigned char lowestFinal = kind == '[' ? 0x40 : 0x30;
  return at < text.size() && within(byteAt(text, at), lowestFinal, 0x7E) ? at + 1 : at;
}

}  // namespace

TerminalText withoutEscapeSequences(std::string_view text, std::size_t limit) {
  TerminalText result;
  std::size_t at = 0;
  while (at < text.size() && result.text.size() < limit) {
    const unsigned char byte = byteAt(text, at);
    if (byte == escape && at + 1 == text.size()) {  // a lone ESC at the end
      at = text.size();
      continue;
    }
    std::optional<char> kind;
    if (byte == escape) kind = text[at + 1];
    else if (byte == 0xC2 && at + 1 < text.size()) kind = sevenBitForm(byteAt(text, at + 1));
    if (kind) {
      at = afterSequence(text, *kind, at + 2);
      continue;
    }
    result.text.push_back(static_cast<char>(byte));
    ++at;
  }
  result.whole = at >= text.size();
  return result;
}

}  // namespace quor
