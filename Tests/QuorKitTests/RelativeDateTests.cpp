/*
 * Checks the wording of a moment relative to a given now, so no result depends on the real clock.
 * Ordinary distances come from a table; the ends of the clock's range are tried apart, with
 * numbers that systemTimePoint has to bring into range first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "QuorKit/RelativeDate.hpp"
#include "QuorKit/Timestamp.hpp"

namespace quor {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(RelativeDate, SaysTheLargestWholeUnitWithWordsForOne) {
  const auto now = std::chrono::system_clock::time_point(seconds(1'800'000'000));
  // Units are cut, not rounded: 20 days are 2.86 weeks and read as 2, 200 days read as 6 months.
  const struct {
    std::chrono::seconds ago;
    const char* text;
  } cases[] = {
      {seconds(0), "now"},
      {seconds(59), "now"},
      {minutes(1), "1 minute ago"},
      {minutes(59), "59 minutes ago"},
      {hours(1), "1 hour ago"},
      {hours(23), "23 hours ago"},
      {days(1), "yesterday"},
      {days(6), "6 days ago"},
      {days(7), "last week"},
      {days(20), "2 weeks ago"},
      {days(30), "last month"},
      {days(200), "6 months ago"},
      {days(365), "last year"},
      {days(800), "2 years ago"},
      {-minutes(5), "in 5 minutes"},
      {-days(1), "tomorrow"},
      {-days(8), "next week"},
  };
  // A negative ago puts the moment after now, which gives the "in" wordings.
  for (const auto& c : cases) EXPECT_EQ(RelativeDate::text(now - c.ago, now), c.text) << c.ago.count();
}

// The ends of what the clock holds, from a file that holds any number: said the right way round.
TEST(RelativeDate, MomentsAtTheEndsOfTheClockAreSaidTheRightWayRound) {
  using Clock = std::chrono::system_clock;
  const auto now = Clock::time_point(seconds(1'800'000'000));
  EXPECT_EQ(RelativeDate::text(Clock::time_point::max(), now), "in 235 years");
  // The distance here is about 11.0e18 ns, beyond the 9.22e18 a signed 64-bit count holds, so a
  // plain subtraction would overflow and could turn past into future.
  EXPECT_EQ(RelativeDate::text(Clock::time_point::min(), now), "349 years ago");
  EXPECT_EQ(RelativeDate::text(Clock::time_point::min(), Clock::time_point::max()), "584 years ago");
  EXPECT_EQ(RelativeDate::text(systemTimePoint(1e300), now), "in 235 years");
  EXPECT_EQ(RelativeDate::text(systemTimePoint(-1e300), now), "349 years ago");
  EXPECT_EQ(systemTimePoint(std::numeric_limits<double>::quiet_NaN()), Clock::time_point());
}

}  // namespace
}  // namespace quor
