#pragma once
#include <glibmm/datetime.h>

#include <string>
#include <string_view>

namespace quor {

// The home greeting's date line: weekday, day and month in the order and punctuation of the
// user's LC_TIME locale, upper-cased.
namespace DateLine {

// GLib has no skeleton patterns, so the order comes from the locale's numeric date format
// (D_FMT): month before day gives "%A, %B %-d"; otherwise the day comes first, followed by a
// "." where the locale writes one after the day ("%A, %-d. %B"), else "%A %-d %B".
std::string pattern(std::string_view localeDateFormat);

// Full Unicode upper case without any locale's special rules (a Turkish locale leaves "i" an
// "I"); "ß" becomes "SS".
std::string upperCased(std::string_view text);

// The line for `date` in the current LC_TIME locale, as written and as shown.
std::string spoken(const Glib::DateTime& date);
std::string text(const Glib::DateTime& date);

}  // namespace DateLine
}  // namespace quor
