#pragma once
#include <compare>

namespace quor {

// A moment as the system's files store it: seconds since 2001-01-01 00:00:00 UTC, with fraction.
// Kept as that very number, so a date read from a file is written back unchanged.
struct Timestamp {
  // Seconds from 1970-01-01 to 2001-01-01, both UTC.
  static constexpr double referenceDateInUnixSeconds = 978307200.0;

  double secondsSinceReferenceDate = 0;

  static Timestamp now();
  static Timestamp fromUnixSeconds(double seconds) { return {seconds - referenceDateInUnixSeconds}; }
  double unixSeconds() const { return secondsSinceReferenceDate + referenceDateInUnixSeconds; }

  auto operator<=>(const Timestamp&) const = default;
};

}  // namespace quor
