#pragma once
#include <string>
#include <string_view>

namespace quor {

// Bytes of an outside process as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string lossyUTF8(std::string_view bytes);

// Whether the bytes are UTF-8 as they stand, without a NUL byte (as GLib checks). Most output is
// ASCII, which is checked eight bytes at a time before GLib's own check, which goes byte by byte.
bool isUTF8WithoutNUL(std::string_view bytes);

}  // namespace quor
