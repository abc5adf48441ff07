/*
 * Cuts UTF-8 text after a given number of user-perceived characters without splitting one.
 * prefixOfGraphemes decodes one code point at a time, has kindOf sort it into a class, and asks
 * continues whether it belongs to the cluster before it. What that rule needs to know of earlier
 * characters is carried along in local variables, so the text is walked once.
 */
#include "QuorCore/Graphemes.hpp"

#include <glib.h>

namespace quor {
namespace {

enum class Kind { other, cr, lf, control, extend, zwj, spacingMark, regionalIndicator, pictographic, hangulL, hangulV, hangulT, hangulLV, hangulLVT };

bool between(gunichar c, gunichar first, gunichar last) { return c >= first && c <= last; }

// The order of the tests matters: emoji modifiers and regional indicators lie inside the wide
// pictograph range tested last, so they must be picked out first, or skin tones and flags would
// not join.
Kind kindOf(gunichar c) {
  if (c == '\r') return Kind::cr;
  if (c == '\n') return Kind::lf;
  if (c == 0x200D) return Kind::zwj;
  if (c == 0x200C || between(c, 0xFE00, 0xFE0F) || between(c, 0x1F3FB, 0x1F3FF) || between(c, 0xE0020, 0xE007F) ||
      between(c, 0xE0100, 0xE01EF))
    return Kind::extend;
  if (between(c, 0x1F1E6, 0x1F1FF)) return Kind::regionalIndicator;
  if (between(c, 0x1100, 0x115F) || between(c, 0xA960, 0xA97C)) return Kind::hangulL;
  if (between(c, 0x1160, 0x11A7) || between(c, 0xD7B0, 0xD7C6)) return Kind::hangulV;
  if (between(c, 0x11A8, 0x11FF) || between(c, 0xD7CB, 0xD7FB)) return Kind::hangulT;
  // Syllables come in groups of 28, the first without a trailing consonant: U+AC00 gives 0, so LV,
  // and U+AC01 gives 1, so LVT.
  if (between(c, 0xAC00, 0xD7A3)) return (c - 0xAC00) % 28 == 0 ? Kind::hangulLV : Kind::hangulLVT;
  switch (g_unichar_type(c)) {
    case G_UNICODE_CONTROL:
    case G_UNICODE_LINE_SEPARATOR:
    case G_UNICODE_PARAGRAPH_SEPARATOR:
      return Kind::control;
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
      return Kind::extend;
    case G_UNICODE_SPACING_MARK:
      return Kind::spacingMark;
    default:
      break;
  }
  if (between(c, 0x1F000, 0x1FAFF) || between(c, 0x2600, 0x27BF) || between(c, 0x2300, 0x23FF) ||
      between(c, 0x2B00, 0x2BFF) || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122)
    return Kind::pictographic;
  return Kind::other;
}

// Whether a cluster goes on from `previous` to `next`. `pictographicBeforeZWJ` tells whether the
// cluster's last non-extending character was a pictograph; `regionalCount` counts the regional
// indicators in a row up to `previous`.
bool continues(Kind previous, Kind next, bool pictographicBeforeZWJ, int regionalCount) {
  // Must come before the next rule, which breaks after every CR.
  if (previous == Kind::cr && next == Kind::lf) return true;
  if (previous == Kind::cr || previous == Kind::lf || previous == Kind::control) return false;
  if (next == Kind::cr || next == Kind::lf || next == Kind::control) return false;
  if (previous == Kind::hangulL)
    return next == Kind::hangulL || next == Kind::hangulV || next == Kind::hangulLV || next == Kind::hangulLVT;
  if ((previous == Kind::hangulLV || previous == Kind::hangulV) && (next == Kind::hangulV || next == Kind::hangulT))
    return true;
  if ((previous == Kind::hangulLVT || previous == Kind::hangulT) && next == Kind::hangulT) return true;
  if (next == Kind::extend || next == Kind::zwj || next == Kind::spacingMark) return true;
  if (previous == Kind::zwj && next == Kind::pictographic) return pictographicBeforeZWJ;
  // With four indicators in a row the count is 1, 2, then 3 at the second, third and fourth: join,
  // break, join, so two flags.
  if (previous == Kind::regionalIndicator && next == Kind::regionalIndicator) return regionalCount % 2 == 1;
  return false;
}

}  // namespace

std::string prefixOfGraphemes(std::string_view text, std::size_t count) {
  const char* start = text.data();
  const char* end = start + text.size();
  std::size_t clusters = 0;
  Kind previous = Kind::control;
  bool pictographic = false;
  int regionalCount = 0;
  for (const char* p = start; p < end;) {
    const gunichar c = g_utf8_get_char_validated(p, end - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return std::string(start, p);  // not UTF-8
    const Kind kind = kindOf(c);
    const bool joined = p != start && continues(previous, kind, pictographic, regionalCount);
    // The cut falls before the first character of cluster count + 1. For "e", U+0301, "a" and a
    // count of 1, the mark joins the "e" and "a" would be cluster 2, so "e" and its mark are
    // returned.
    if (!joined && ++clusters > count) return std::string(start, p);
    // Modifiers and joiners leave the flag alone, so a pictograph, a skin tone, a joiner and
    // another pictograph stay one cluster.
    if (kind != Kind::extend && kind != Kind::zwj) pictographic = kind == Kind::pictographic;
    regionalCount = kind == Kind::regionalIndicator ? regionalCount + 1 : 0;
    previous = kind;
    p = g_utf8_next_char(p);
  }
  return std::string(text);
}

}  // namespace quor
