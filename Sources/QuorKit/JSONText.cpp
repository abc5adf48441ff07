#include "QuorKit/JSONText.hpp"

#include <glib.h>

#include <cmath>
#include <limits>

namespace quor {
namespace {

// The largest double, written so that it reads back exactly.
constexpr std::string_view largestDouble = "1.7976931348623157e308";

bool startsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool continuesNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Whether a double cannot hold the number: read in the C locale, as JSON writes it.
bool overflows(std::string_view number) {
  const std::string terminated(number);
  return std::isinf(g_ascii_strtod(terminated.c_str(), nullptr));
}

// `text` with every number outside its strings that a double cannot hold written as the
// largest double of its sign; none when there is no such number.
std::optional<std::string> withHugeNumbersCapped(std::string_view text) {
  std::string capped;
  std::size_t copied = 0;
  bool inString = false;
  bool replaced = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') ++at;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (!startsNumber(c)) continue;
    std::size_t end = at;
    while (end < text.size() && continuesNumber(text[end])) ++end;
    if (overflows(text.substr(at, end - at))) {
      capped.append(text.substr(copied, at - copied)).append(c == '-' ? "-" : "").append(largestDouble);
      copied = end;
      replaced = true;
    }
    at = end - 1;
  }
  if (!replaced) return std::nullopt;
  capped.append(text.substr(copied));
  return capped;
}

}  // namespace

std::string compactJSON(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A text that parses needs no second look; only one that failed is searched for huge numbers.
nlohmann::json parsedAllowingHugeNumbers(std::string_view text) {
  auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_discarded()) return parsed;
  if (auto capped = withHugeNumbersCapped(text)) return nlohmann::json::parse(*capped, nullptr, false);
  return parsed;
}

std::optional<std::int64_t> jsonInteger(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 2^63 itself does not fit; every double below it that is whole does.
    if (std::trunc(number) != number || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
      return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  return std::nullopt;
}

}  // namespace quor
