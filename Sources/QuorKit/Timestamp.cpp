#include "QuorKit/Timestamp.hpp"

#include <chrono>

namespace quor {

std::chrono::system_clock::time_point systemTimePoint(double unixSeconds) {
  using Clock = std::chrono::system_clock;
  // A whole second inside the clock's range, so the conversion below never leaves it.
  const double limit = std::chrono::duration<double>(Clock::duration::max()).count() - 1;
  if (unixSeconds != unixSeconds) return Clock::time_point();
  if (unixSeconds >= limit) return Clock::time_point::max();
  if (unixSeconds <= -limit) return Clock::time_point::min();
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(unixSeconds)));
}

Timestamp Timestamp::now() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return fromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

}  // namespace quor
