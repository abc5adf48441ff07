#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quor {

// The first `count` user-perceived characters of a UTF-8 text: a base character keeps its
// combining marks, variation selectors and emoji modifiers, emoji joined by a zero-width joiner
// stay one, as do flag pairs, Hangul syllable jamo and CR LF. GLib has no grapheme breaker
// without Pango; this follows the extended grapheme cluster rules closely enough for texts
// that are cut for display.
std::string prefixOfGraphemes(std::string_view text, std::size_t count);

}  // namespace quor
