#pragma once
#include <chrono>
#include <compare>

namespace quor {

// Seconds since 1970 as a moment of the system clock. The clock holds about 292 years either
// side of 1970: a moment beyond (a date read from a file may be any number) is held at its
// nearest end, and a number that is none is 1970.
std::chrono::system_clock::time_point systemTimePoint(double unixSeconds);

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
