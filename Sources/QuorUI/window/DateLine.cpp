/*
 * Picks the order of weekday, day and month from the locale's numeric date format and lets GLib
 * fill in the names. `localeDateFormat` feeds `pattern`, `spoken` formats the date with the
 * result, and `text` is `spoken` in capitals.
 */
#include "QuorUI/window/DateLine.hpp"

#include <glib.h>
#include <langinfo.h>
#include <locale.h>

namespace quor::DateLine {
namespace {

// Where a field of a strftime format starts, npos when it has none; "%e" and "%-d" count as
// the day, "%b" and "%B" as the month.
std::size_t fieldAt(std::string_view format, std::string_view letters) {
  for (std::size_t at = 0; at + 1 < format.size(); ++at) {
    if (format[at] != '%') continue;
    std::size_t letter = at + 1;
    while (letter < format.size() && (format[letter] == '-' || format[letter] == '_' || format[letter] == '0'))
      ++letter;
    if (letter < format.size() && letters.find(format[letter]) != std::string_view::npos) return at;
  }
  return std::string_view::npos;
}

// Needs a `field` that `fieldAt` found for the day. In "%d.%m.%Y" the day starts at 0, its letter
// is at 1 and the answer is '.'; a format that ends with the day gives '\0'.
char afterField(std::string_view format, std::size_t field) {
  const auto end = format.find_first_of("de", field + 1);
  return end + 1 < format.size() ? format[end + 1] : '\0';
}

std::string localeDateFormat() {
  locale_t time = newlocale(LC_TIME_MASK, setlocale(LC_TIME, nullptr), nullptr);
  if (time == nullptr) return "%m/%d/%y";
  // Copied into a string before `freelocale`, since the text belongs to the locale object.
  std::string format = nl_langinfo_l(D_FMT, time);
  freelocale(time);
  return format;
}

}  // namespace

std::string pattern(std::string_view localeDateFormat) {
  const auto day = fieldAt(localeDateFormat, "de");
  const auto month = fieldAt(localeDateFormat, "mbB");
  const auto year = fieldAt(localeDateFormat, "yY");
  // A missing field is npos, the largest value, so it compares as last. "%m/%d/%y" puts the month
  // at 0 and the day at 3: month first. "%Y-%m-%d" has the month before the day too, but the year
  // leads, so the day goes first.
  const bool yearFirst = year != std::string_view::npos && year < day && year < month;
  if (month < day && !yearFirst) return "%A, %B %-d";
  if (day != std::string_view::npos && afterField(localeDateFormat, day) == '.') return "%A, %-d. %B";
  return "%A %-d %B";
}

std::string upperCased(std::string_view text) {
  std::string result;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    const gunichar character = g_utf8_get_char_validated(at, end - at);
    // The two values stand for an invalid and a cut-off sequence; one byte is copied as it is and
    // the scan goes on behind it.
    if (character == static_cast<gunichar>(-1) || character == static_cast<gunichar>(-2)) {
      result += *at++;
      continue;
    }
    if (character == 0x00DF) {
      result += "SS";
    } else {
      char encoded[6];
      result.append(encoded, g_unichar_to_utf8(g_unichar_toupper(character), encoded));
    }
    at = g_utf8_next_char(at);
  }
  return result;
}

std::string spoken(const Glib::DateTime& date) { return date.format(pattern(localeDateFormat())).raw(); }

std::string text(const Glib::DateTime& date) { return upperCased(spoken(date)); }

}  // namespace quor::DateLine
