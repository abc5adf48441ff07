#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// Cutting text the way a reader sees it. Counts are in user-perceived characters (grapheme
// clusters), so a cut never splits a UTF-8 sequence, a letter from its combining marks, an
// emoji from its modifiers, variation selectors or ZWJ partners, or a flag's two halves.
// GLib alone counts code points; the cluster rule here is the small part of the extended
// grapheme rule that matters for short labels.

// The first `count` characters of `text` (all of it when it is shorter).
std::string prefixCharacters(std::string_view text, std::size_t count);

// The number of characters in `text`.
std::size_t characterCount(std::string_view text);

// `text` without spaces and tabs at either end.
std::string_view trimmingSpacesAndTabs(std::string_view text);

// `text` without tabs and Unicode space separators at either end; line breaks stay.
std::string_view trimmingSpaces(std::string_view text);

// `text` without white space or line breaks (any Unicode space) at either end.
std::string_view trimmingWhitespace(std::string_view text);

// A line split at line feeds without the carriage return that a CR LF line end leaves at its end.
std::string_view withoutCarriageReturnAtEnd(std::string_view line);

// Text that outside programs can make as long as they like is kept to a byte cap; what is cut
// ends with this notice, so a reader sees that more was there: "… (cut at 64 KiB)".
std::string cutNotice(std::size_t limit);

// `text` when it holds at most `limit` bytes; else its first bytes up to a character boundary
// within the limit, then a line break and the notice.
std::string cutToBytes(std::string_view text, std::size_t limit);

// The first bytes of `text`, at most `limit`, without a character the limit would split.
std::string_view leadingBytes(std::string_view text, std::size_t limit);

// Text from outside (a repository, a service, an agent) as it may be drawn: nothing in it
// fools the eye. The controls that reorder text (bidi embeddings, overrides, isolates and
// marks) are left out, so "feat<RLO>evil" reads as its letters stand and nothing spills into
// what is drawn after it; other control characters show as their pictures ("␛" for ESC, "␀"
// for NUL), C1 controls and bytes that are no UTF-8 as U+FFFD. Line breaks and tabs stay, a
// carriage return before a line feed goes.
std::string shownText(std::string_view text);

// Text read as code (a diff): as `shownText` shows it, except that the controls that reorder
// text stay where they stand, named by their code points ("<U+202E>"), so a reviewer sees
// what a compiler will read, in the order it reads it.
std::string shownCode(std::string_view text);

// Text from outside drawn on one line, whole: as `shownText` shows it, its line breaks and tabs
// as spaces. For a text short by nature that must show its end (a file's path); a name or title
// goes through `oneLine`.
std::string shownOnOneLine(std::string_view text);

// A name or title drawn on one line: at most `characters` of it, shown as `shownOnOneLine`
// shows text, and "…" at the end when it was cut. Only that start of the text is read, so a
// name of a megabyte costs no more to draw than a short one; what is stored stays whole.
inline constexpr std::size_t oneLineCharacters = 200;
std::string oneLine(std::string_view text, std::size_t characters = oneLineCharacters);

// The pieces between `separator`s, empty pieces left out, nothing trimmed; views into `text`.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator);

}  // namespace quor
