#include "QuorKit/JSONText.hpp"

#include <glib.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "QuorKit/Uuid.hpp"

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

// Whether the parser refuses a string token (quotes included) for what it holds: a lone
// surrogate, bytes that are not UTF-8, a bad escape, a raw control character. Plain ASCII text
// without a \u escape, which is nearly every string, is never looked at twice.
bool isBadString(std::string_view token) {
  bool plain = true;
  for (std::size_t at = 0; plain && at < token.size(); ++at) {
    const auto byte = static_cast<unsigned char>(token[at]);
    plain = byte >= 0x20 && byte < 0x7f && !(token[at] == '\\' && at + 1 < token.size() && token[at + 1] == 'u');
  }
  return !plain && !nlohmann::json::accept(token);
}

enum class Token { string, number };

// `text` with every string and number that `replacement` gives a replacement for (the token's
// kind and text in, the new text or none out) replaced; none when none is.
template <class Replacement>
std::optional<std::string> withTokensReplaced(std::string_view text, Replacement replacement) {
  std::string replaced;
  std::size_t copied = 0;
  bool changed = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    Token kind;
    std::size_t end = at + 1;
    if (c == '"') {
      kind = Token::string;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, text.size());
    } else if (startsNumber(c)) {
      kind = Token::number;
      while (end < text.size() && continuesNumber(text[end])) ++end;
    } else {
      continue;
    }
    if (auto instead = replacement(kind, text.substr(at, end - at))) {
      replaced.append(text.substr(copied, at - copied)).append(*instead);
      copied = end;
      changed = true;
    }
    at = end - 1;
  }
  if (!changed) return std::nullopt;
  replaced.append(text.substr(copied));
  return replaced;
}

// Every value, and every member's value whose name, equals `mark` made a value of no type.
void markBadValues(nlohmann::json& root, const std::string& mark) {
  // A list, not recursion: a store file nested a million deep must not end the program.
  std::vector<nlohmann::json*> pending{&root};
  while (!pending.empty()) {
    nlohmann::json& value = *pending.back();
    pending.pop_back();
    if (value.is_string() && value.get_ref<const std::string&>() == mark) {
      value = nlohmann::json(nlohmann::json::value_t::discarded);
    } else if (value.is_object()) {
      for (auto member = value.begin(); member != value.end(); ++member) {
        if (member.key() == mark) *member = nlohmann::json(nlohmann::json::value_t::discarded);
        else pending.push_back(&*member);
      }
    } else if (value.is_array()) {
      for (auto& element : value) pending.push_back(&element);
    }
  }
}

}  // namespace

std::string compactJSON(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A text that parses needs no second look; only one that failed is searched for huge numbers.
nlohmann::json parsedAllowingHugeNumbers(std::string_view text) {
  auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_discarded()) return parsed;
  const auto capped = withTokensReplaced(text, [](Token kind, std::string_view token) -> std::optional<std::string> {
    if (kind != Token::number || !overflows(token)) return std::nullopt;
    return (token.starts_with('-') ? "-" : "") + std::string(largestDouble);
  });
  if (capped) return nlohmann::json::parse(*capped, nullptr, false);
  return parsed;
}

// As above, a text that parses is read once. In one that does not, each bad value is written as
// a string no file holds (it begins with a NUL and goes on with a new random id), which is then
// found in the parsed whole and made a value of no type.
nlohmann::json parsedMarkingBadValues(std::string_view text) {
  auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_discarded()) return parsed;
  const std::string mark = std::string(1, '\0') + Uuid::random();
  const std::string markText = nlohmann::json(mark).dump();
  const auto marked = withTokensReplaced(text, [&](Token kind, std::string_view token) -> std::optional<std::string> {
    const bool bad = kind == Token::number ? overflows(token) : isBadString(token);
    if (!bad) return std::nullopt;
    return markText;
  });
  if (!marked) return parsed;
  auto reparsed = nlohmann::json::parse(*marked, nullptr, false);
  if (!reparsed.is_discarded()) markBadValues(reparsed, mark);
  return reparsed;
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
