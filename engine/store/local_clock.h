#pragma once
// The system clock, plus an offset that tests and the console move forward.

#include <optional>

#include "platform/clock.h"

namespace lr {

class LocalClock final : public Clock {
 public:
  LocalClock() = default;                  // follows the system clock
  static LocalClock Fixed(DateTime start);  // stands still at start, until Advance

  DateTime Now() const override;            // system time (or start) + offset, whole seconds
  int DayOfMonth(DateTime t) const override;  // in the local time zone (TZ)

  void Advance(double seconds);  // ignored unless finite
  void StandAt(DateTime now);    // stands still at now from here on (a replay's recorded time)

 private:
  std::optional<DateTime> fixedStart_;
  double offsetSeconds_ = 0.0;
};

}  // namespace lr
