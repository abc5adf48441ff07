#include "QuorKit/RelativeDate.hpp"

#include <array>
#include <cstdint>

namespace quor::RelativeDate {
namespace {

struct Unit {
  std::int64_t seconds;
  const char* name;
  // The word for one unit in the past and in the future; none for units said as a count.
  const char* lastOne;
  const char* nextOne;
};

// Months and years are counted in days (30 and 365): a relative date is an estimate anyway.
constexpr std::array<Unit, 6> units{{
    {365 * 86400, "year", "last year", "next year"},
    {30 * 86400, "month", "last month", "next month"},
    {7 * 86400, "week", "last week", "next week"},
    {86400, "day", "yesterday", "tomorrow"},
    {3600, "hour", nullptr, nullptr},
    {60, "minute", nullptr, nullptr},
}};

std::string counted(std::int64_t count, const Unit& unit, bool past) {
  std::string amount = std::to_string(count) + " " + unit.name + (count == 1 ? "" : "s");
  return past ? amount + " ago" : "in " + amount;
}

}  // namespace

Clock systemClock() {
  return [] { return std::chrono::system_clock::now(); };
}

std::string text(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now) {
  // In whole seconds first: the clock's own ticks of two moments far apart overflow when
  // subtracted, their seconds never do.
  const auto secondsOf = [](std::chrono::system_clock::time_point moment) {
    return std::chrono::floor<std::chrono::seconds>(moment.time_since_epoch()).count();
  };
  const std::int64_t seconds = secondsOf(now) - secondsOf(date);
  const bool past = seconds >= 0;
  const std::int64_t distance = past ? seconds : -seconds;
  for (const auto& unit : units) {
    const std::int64_t count = distance / unit.seconds;
    if (count == 0) continue;
    if (count == 1 && unit.lastOne) return past ? unit.lastOne : unit.nextOne;
    return counted(count, unit, past);
  }
  return "now";
}

}  // namespace quor::RelativeDate
