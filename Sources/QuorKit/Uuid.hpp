#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// UUIDs in their 36-character text form (groups of 8, 4, 4, 4 and 12 hexadecimal digits joined by
// hyphens), always upper case in memory and in files, so two spellings of one id compare equal.
namespace Uuid {

// A new random (version 4) UUID.
std::string random();

// The upper-case form of a UUID written in either case; none when the text is not one.
std::optional<std::string> canonical(std::string_view text);

}  // namespace Uuid
}  // namespace quor
