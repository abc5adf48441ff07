#pragma once
#include <string>
#include <string_view>

namespace quor {

// Bytes of an outside process as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string lossyUTF8(std::string_view bytes);

}  // namespace quor
