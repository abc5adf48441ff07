#include "QuorProcess/PortParser.hpp"

#include <glibmm/regex.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

const Glib::RefPtr<Glib::Regex>& ansi() {
  static const auto expression = Glib::Regex::create("\x1b\\[[0-9;?]*[ -/]*[@-~]", Glib::Regex::CompileFlags::OPTIMIZE);
  return expression;
}

struct PortPattern {
  Glib::RefPtr<Glib::Regex> expression;
  // A cheap test that the text can match at all: most output lines hold neither form, and a
  // chatty service runs every line through here until it announces a port.
  bool (*mayMatch)(std::string_view text);
};

bool hasColon(std::string_view text) { return text.find(':') != std::string_view::npos; }

bool hasWordPort(std::string_view text) {
  // "port" has no non-ASCII case variants, so an ASCII case-insensitive search is exact.
  constexpr std::string_view word = "port";
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
         }) != text.end();
}

const std::array<PortPattern, 2>& patterns() {
  using Flags = Glib::Regex::CompileFlags;
  static const std::array<PortPattern, 2> list{{
      {Glib::Regex::create("(?:localhost|127\\.0\\.0\\.1|0\\.0\\.0\\.0|\\[::1?\\]):(\\d{2,5})", Flags::OPTIMIZE),
       hasColon},
      {Glib::Regex::create("port\\s+(\\d{2,5})", Flags::CASELESS | Flags::OPTIMIZE), hasWordPort},
  }};
  return list;
}

// Group 1 of the first match as a port, when it is ASCII digits in range. The digit class
// also takes other scripts' digits, which are no port.
std::optional<int> firstPort(const Glib::RefPtr<Glib::Regex>& expression, const std::string& text) {
  Glib::MatchInfo match;
  if (!expression->match(text.c_str(), static_cast<gssize>(text.size()), 0, match)) return std::nullopt;
  int start = 0, end = 0;
  if (!match.fetch_pos(1, start, end) || start < 0 || end <= start) return std::nullopt;
  int value = 0;
  for (int i = start; i < end; ++i) {
    const char c = text[static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

// The expressions work on valid UTF-8 only; outside text may not be.
std::string validText(std::string_view text) {
  if (g_utf8_validate_len(text.data(), text.size(), nullptr)) return std::string(text);
  return lossyUTF8(text);
}

}  // namespace

std::string PortParser::stripANSI(std::string_view text) {
  if (text.find('\x1b') == std::string_view::npos) return std::string(text);
  // Matches are cut out by position: GLib's replace hands back a C string, which would end the
  // text at its first NUL byte.
  const std::string valid = validText(text);
  std::string stripped;
  stripped.reserve(valid.size());
  std::size_t kept = 0;
  Glib::MatchInfo match;
  for (bool found = ansi()->match(valid.c_str(), static_cast<gssize>(valid.size()), 0, match); found;
       found = match.next()) {
    int start = 0, end = 0;
    if (!match.fetch_pos(0, start, end)) break;
    stripped.append(valid, kept, static_cast<std::size_t>(start) - kept);
    kept = static_cast<std::size_t>(end);
  }
  stripped.append(valid, kept);
  return stripped;
}

std::optional<int> PortParser::port(std::string_view line) {
  std::string stripped;
  std::string_view text = line;
  if (line.find('\x1b') != std::string_view::npos) text = stripped = stripANSI(line);
  for (const auto& pattern : patterns()) {
    if (!pattern.mayMatch(text)) continue;
    if (auto port = firstPort(pattern.expression, validText(text))) return port;
  }
  return std::nullopt;
}

}  // namespace quor
