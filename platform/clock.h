#pragma once
// The local clock: wall-clock time for the reward timers and the calendar reward.

#include <compare>
#include <cstdint>

namespace lr {

// A point in wall-clock time, in whole seconds since 1970-01-01 00:00:00 UTC.
struct DateTime {
  std::int64_t unixSeconds = 0;

  friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Seconds from a to b (b - a): positive when b is later.
constexpr double SecondsBetween(DateTime a, DateTime b) {
  return static_cast<double>(b.unixSeconds - a.unixSeconds);
}

class Clock {
 public:
  virtual ~Clock() = default;

  virtual DateTime Now() const = 0;             // the current time
  virtual int DayOfMonth(DateTime t) const = 0; // 1 to 31, in the local time zone
};

}  // namespace lr
