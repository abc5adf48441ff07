#pragma once
#include <glibmm/datetime.h>

#include <string>
#include <string_view>

namespace quor {

// Words the home page's greeting from the hour of a date in its own time zone, with the first
// part of the name on one line: "Good evening, Ada"; a name of blanks only is no name, "Good
// evening".
struct Greeter {
  static std::string greeting(const Glib::DateTime& date, std::string_view name);
};

}  // namespace quor
