#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quor::GitText {

// The text without white space and line breaks (Unicode's, not only ASCII) at both ends.
std::string trimmed(std::string_view text);

// The pieces between `separator`s, empty pieces left out, nothing trimmed; views into `text`.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator);

}  // namespace quor::GitText
