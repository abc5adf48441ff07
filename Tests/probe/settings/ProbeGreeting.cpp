// greeting HH:MM NAME
#include <cstdio>

#include "Probe.hpp"
#include "QuorCore/settings/Greeter.hpp"

namespace {

// Prints the greeting for a name at a chosen time today, so the result does not hang on the hour
// of the run.
int greeting(const std::vector<std::string>& arguments) {
  int hour = 0, minute = 0;
  // Both numbers must be read before their ranges count: "9:05" passes, "24:00" and "noon" do not.
  if (arguments.size() != 2 || std::sscanf(arguments[0].c_str(), "%d:%d", &hour, &minute) != 2 ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59)
    return quor::probe::usageError("greeting HH:MM NAME");
  auto now = Glib::DateTime::create_now_local();
  auto date = Glib::DateTime::create_local(now.get_year(), now.get_month(), now.get_day_of_month(),
                                           hour, minute, 0);
  std::printf("%s\n", quor::Greeter::greeting(date, arguments[1]).c_str());
  return 0;
}

quor::probe::Registration greetingRegistration{"greeting", "HH:MM NAME", greeting};

}  // namespace
