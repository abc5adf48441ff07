#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace quor {

// How long ago (or how far ahead) a moment is, in the English phrases people say: "now",
// "5 minutes ago", "yesterday", "last week", "3 weeks ago", "last month", "in 2 hours". The
// largest whole unit wins; one day, week, month or year reads as a word. Views read the
// time from a `Clock`, so tests set it.
namespace RelativeDate {

using Clock = std::function<std::chrono::system_clock::time_point()>;

// The system clock.
Clock systemClock();

std::string text(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now);

}  // namespace RelativeDate
}  // namespace quor
