#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quor::GitText {

// git's output bytes as UTF-8 text, invalid sequences replaced by U+FFFD and NUL bytes kept:
// they separate the records of -z output (lossyUTF8 alone would replace them).
std::string decoded(std::string_view bytes);

// The text without white space and line breaks (Unicode's, not only ASCII) at both ends.
std::string trimmed(std::string_view text);

// The pieces between `separator`s, empty pieces left out, nothing trimmed; views into `text`.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator);

}  // namespace quor::GitText
