#include "QuorKit/TextCut.hpp"

#include <glib.h>

namespace quor {
namespace {

constexpr gunichar zeroWidthJoiner = 0x200D;

bool isRegionalIndicator(gunichar c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Conjoining Hangul jamo: a leading consonant joins a vowel or a syllable, a vowel joins a
// vowel or a trailing consonant, a trailing consonant joins a trailing consonant.
enum class Jamo { none, leading, vowel, trailing, syllableLV, syllableLVT };

Jamo jamo(gunichar c) {
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Jamo::leading;
  if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Jamo::vowel;
  if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Jamo::trailing;
  if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? Jamo::syllableLV : Jamo::syllableLVT;
  return Jamo::none;
}

bool jamoJoin(gunichar previous, gunichar next) {
  const Jamo before = jamo(previous), after = jamo(next);
  switch (before) {
    case Jamo::leading:
      return after != Jamo::none && after != Jamo::trailing;
    case Jamo::vowel:
    case Jamo::syllableLV:
      return after == Jamo::vowel || after == Jamo::trailing;
    case Jamo::trailing:
    case Jamo::syllableLVT:
      return after == Jamo::trailing;
    case Jamo::none:
      return false;
  }
  return false;
}

// Code points that never start a cluster: they belong to the character before them.
bool extendsCluster(gunichar c) {
  return g_unichar_ismark(c) || c == zeroWidthJoiner ||
         (c >= 0xFE00 && c <= 0xFE0F) ||    // variation selectors
         (c >= 0xE0100 && c <= 0xE01EF) ||  // variation selectors supplement
         (c >= 0x1F3FB && c <= 0x1F3FF) ||  // emoji skin-tone modifiers
         (c >= 0xE0020 && c <= 0xE007F);    // tags (subdivision flags)
}

// Walks `text` one code point at a time; an invalid byte counts as a code point of its own.
class CodePoints {
 public:
  explicit CodePoints(std::string_view text) : text_(text) {}

  bool atEnd() const { return offset_ >= text_.size(); }
  std::size_t offset() const { return offset_; }

  gunichar next() {
    const char* start = text_.data() + offset_;
    // GLib reads NUL as the end of a C string, not as a character.
    if (*start == '\0') {
      offset_ += 1;
      return 0;
    }
    const gssize left = static_cast<gssize>(text_.size() - offset_);
    gunichar c = g_utf8_get_char_validated(start, left);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      offset_ += 1;
      return 0xFFFD;
    }
    offset_ += static_cast<std::size_t>(g_utf8_next_char(start) - start);
    return c;
  }

  gunichar peek() const {
    CodePoints copy = *this;
    return copy.next();
  }

 private:
  std::string_view text_;
  std::size_t offset_ = 0;
};

// Consumes one whole cluster.
void skipCluster(CodePoints& points) {
  gunichar previous = points.next();
  int regionalIndicators = isRegionalIndicator(previous) ? 1 : 0;
  while (!points.atEnd()) {
    const gunichar c = points.peek();
    const bool joins = extendsCluster(c) || previous == zeroWidthJoiner ||
                       (previous == '\r' && c == '\n') || jamoJoin(previous, c) ||
                       (regionalIndicators == 1 && isRegionalIndicator(c));
    if (!joins) break;
    if (isRegionalIndicator(c)) ++regionalIndicators;
    previous = points.next();
  }
}

bool isSpaceOrTab(gunichar c) { return c == ' ' || c == '\t'; }

// Embeddings, overrides, isolates and the marks: what makes a text read in another order than
// its letters stand.
bool reordersText(gunichar c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// What becomes of a control that reorders text: left out, or named where it stands.
enum class Reordering { leftOut, named };

void appendCharacter(std::string& text, gunichar c) {
  char bytes[6];
  text.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
}

// "<U+202E>".
void appendCodePoint(std::string& text, gunichar c) {
  char digits[16];
  g_snprintf(digits, sizeof digits, "<U+%04X>", c);
  text += digits;
}

// Appends `c` as shown text: a reordering control left out or named, a C0 control or DEL as its
// picture, a C1 control as U+FFFD; written anew, so nothing invalid reaches GTK.
void appendShown(std::string& text, gunichar c, Reordering reordering = Reordering::leftOut) {
  if (reordersText(c)) {
    if (reordering == Reordering::named) appendCodePoint(text, c);
    return;
  }
  constexpr gunichar pictures = 0x2400, deletePicture = 0x2421;
  if (c < 0x20) c += pictures;
  else if (c == 0x7F) c = deletePicture;
  else if (c >= 0x80 && c < 0xA0) c = 0xFFFD;
  appendCharacter(text, c);
}

template <class Predicate>
std::string_view trimming(std::string_view text, Predicate isTrimmed) {
  CodePoints points(text);
  std::size_t start = 0, end = 0;
  bool kept = false;
  while (!points.atEnd()) {
    const std::size_t before = points.offset();
    if (isTrimmed(points.next())) continue;
    if (!kept) start = before;
    kept = true;
    end = points.offset();
  }
  return text.substr(start, end - start);
}

std::string shownLines(std::string_view text, Reordering reordering) {
  std::string shown;
  shown.reserve(text.size());
  CodePoints points(text);
  while (!points.atEnd()) {
    const gunichar c = points.next();
    if (c == '\n' || c == '\t') shown.push_back(static_cast<char>(c));
    else if (!(c == '\r' && points.offset() < text.size() && text[points.offset()] == '\n')) appendShown(shown, c, reordering);
  }
  return shown;
}

}  // namespace

std::string prefixCharacters(std::string_view text, std::size_t count) {
  CodePoints points(text);
  for (std::size_t taken = 0; taken < count && !points.atEnd(); ++taken) skipCluster(points);
  return std::string(text.substr(0, points.offset()));
}

std::size_t characterCount(std::string_view text) {
  CodePoints points(text);
  std::size_t count = 0;
  for (; !points.atEnd(); ++count) skipCluster(points);
  return count;
}

std::string_view trimmingSpacesAndTabs(std::string_view text) { return trimming(text, isSpaceOrTab); }

std::string_view trimmingSpaces(std::string_view text) {
  return trimming(text, [](gunichar c) { return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR; });
}

std::string_view trimmingWhitespace(std::string_view text) {
  return trimming(text, [](gunichar c) { return g_unichar_isspace(c) || c == 0x85; });
}

std::string_view withoutCarriageReturnAtEnd(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t stop = text.find(separator, start);
    if (stop == std::string_view::npos) stop = text.size();
    if (stop > start) pieces.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return pieces;
}

std::string shownText(std::string_view text) { return shownLines(text, Reordering::leftOut); }

std::string shownCode(std::string_view text) { return shownLines(text, Reordering::named); }

std::string shownOnOneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  CodePoints points(text);
  while (!points.atEnd()) {
    const std::size_t from = points.offset();
    const gunichar c = points.next();
    const bool breaksLine = c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
    if (!breaksLine && c != '\t') appendShown(line, c);
    else if (!(c == '\n' && from > 0 && text[from - 1] == '\r')) line += ' ';
  }
  return line;
}

std::string oneLine(std::string_view text, std::size_t characters) {
  const std::string start = prefixCharacters(text, characters);
  std::string line = shownOnOneLine(start);
  if (start.size() < text.size()) line += "\u2026";
  return line;
}

std::string cutNotice(std::size_t limit) {
  constexpr std::size_t mebibyte = 1024 * 1024;
  const std::string size = limit % mebibyte == 0 ? std::to_string(limit / mebibyte) + " MiB"
                                                 : std::to_string((limit + 1023) / 1024) + " KiB";
  return "\u2026 (cut at " + size + ")";
}

std::string cutToBytes(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  return std::string(leadingBytes(text, limit)) + "\n" + cutNotice(limit);
}

std::string_view leadingBytes(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  // Back over the continuation bytes of a character the limit splits.
  for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back) --end;
  return text.substr(0, end);
}

}  // namespace quor
