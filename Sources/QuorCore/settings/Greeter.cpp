#include "QuorCore/settings/Greeter.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor {

std::string Greeter::greeting(const Glib::DateTime& date, std::string_view name) {
  const int hour = date.get_hour();
  const char* part = "night";
  if (hour >= 5 && hour <= 11) part = "morning";
  else if (hour >= 12 && hour <= 17) part = "afternoon";
  else if (hour >= 18 && hour <= 21) part = "evening";
  const std::string greeting = std::string("Good ") + part;
  // Without a name the greeting ends at the part of the day, never at a comma.
  if (trimmingWhitespace(name).empty()) return greeting;
  return greeting + ", " + oneLine(name);
}

}  // namespace quor
