/*
 * Trims, composes and case folds text with GLib's UTF-8 functions. Folding builds on `nfc`, which
 * repairs the bytes first, so a search matches reliably only when its query went through `folded`
 * too. Trimming copies nothing: it returns a view into the caller's text, which must outlive the
 * result.
 */
#include "QuorUI/app/TextFold.hpp"

#include <glib.h>

#include <algorithm>

#include "QuorKit/Utf8.hpp"

namespace quor::TextFold {
namespace {

// Takes ownership of a GLib string, copying it and freeing the original with `g_free`. Null
// becomes an empty string.
std::string adopt(gchar* text) {
  if (!text) return {};
  std::string result(text);
  g_free(text);
  return result;
}

// GLib's validated read gives -1 or -2 for a broken or cut-off sequence; neither is a space
// separator, so trimming stops there.
bool isQuerySpace(gunichar c) { return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR; }

// The byte offset after the leading trimmed characters, or the size when all are trimmed.
std::size_t leadingEnd(std::string_view text) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end && isQuerySpace(g_utf8_get_char_validated(at, end - at))) at = g_utf8_next_char(at);
  return static_cast<std::size_t>(std::min(at, end) - text.data());
}

// The byte offset where the trailing trimmed characters begin.
std::size_t trailingStart(std::string_view text) {
  const char* start = text.data();
  const char* at = text.data() + text.size();
  while (at > start) {
    const char* previous = g_utf8_find_prev_char(start, at);
    if (!previous || !isQuerySpace(g_utf8_get_char_validated(previous, at - previous))) break;
    at = previous;
  }
  return static_cast<std::size_t>(at - start);
}

}  // namespace

std::string_view trimmedQuery(std::string_view text) {
  auto begin = leadingEnd(text);
  // For two spaces `begin` is 2 while `trailingStart` would be 0, and the subtraction below would
  // wrap. For " ab " they are 1 and 3, which leaves the two bytes of "ab".
  if (begin == text.size()) return {};
  return text.substr(begin, trailingStart(text) - begin);
}

std::string nfc(std::string_view text) {
  std::string valid = lossyUTF8(text);
  return adopt(g_utf8_normalize(valid.data(), static_cast<gssize>(valid.size()), G_NORMALIZE_NFC));
}

std::string folded(std::string_view text) {
  std::string composed = nfc(text);
  return adopt(g_utf8_casefold(composed.data(), static_cast<gssize>(composed.size())));
}

bool contains(std::string_view text, std::string_view foldedQuery) {
  if (foldedQuery.empty()) return true;
  return folded(text).find(foldedQuery) != std::string::npos;
}

}  // namespace quor::TextFold
