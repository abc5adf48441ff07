#include "QuorCore/settings/Greeter.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor {

std::string Greeter::greeting(const Glib::DateTime& date, std::string_view name) {
  const int hour = date.get_hour();
  const char* part = "night";
  if (hour >= 5 && hour <= 11) part = "morning";
  else if (hour >= 12 && hour <= 17) part = "afternoon";
  else if (hour >= 18 && hour <= 21) part = "evening";
  return std::string("Good ") + part + ", " + oneLine(name);
}

}  // namespace quor
