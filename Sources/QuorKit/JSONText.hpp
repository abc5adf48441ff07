#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// The compact form every store and snapshot writes. Text that is not valid UTF-8 (a folder or
// user name in another encoding) is written with U+FFFD in its place instead of failing the
// whole file, so one odd name never stops the others from being saved.
std::string compactJSON(const nlohmann::ordered_json& json);

// `text` parsed without exceptions (discarded when it is no JSON), except that a number too
// large for a double, which would fail the whole text, is read as the largest double of its
// sign: one absurd value in a line costs that value, not the rest of the line.
nlohmann::json parsedAllowingHugeNumbers(std::string_view text);

// `text` parsed without exceptions (discarded when it is no JSON), except that a number too
// large for a double or a string that is no Unicode text (a lone surrogate, bytes that are not
// UTF-8), either of which would fail the whole text, is read as a value of no type
// (`is_discarded()`): a reader takes it for a value of the wrong type, whatever type it wants,
// so it costs the value or the entry it is in and nothing else. How the stores read their files.
nlohmann::json parsedMarkingBadValues(std::string_view text);

// A JSON number that is a whole value within 64 bits (3 and 3.0 alike); none for anything else.
std::optional<std::int64_t> jsonInteger(const nlohmann::json& value);

}  // namespace quor
