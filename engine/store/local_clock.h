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
  int DayOfMonth(DateTime t) const override;  // in the local time zone (TZ), or the zone kept
  int ZoneOffset(DateTime t) const;           // seconds east of UTC that DayOfMonth counts with at t

  void Advance(double seconds);  // ignored unless finite
  void StandAt(DateTime now);    // stands still at now from here on (a replay's recorded time)
  // Counts days with this offset from UTC from here on, whatever TZ says: a replay reads the
  // calendar day as the recording's machine did.
  void KeepZone(int secondsEastOfUtc);

 private:
  std::optional<DateTime> fixedStart_;
  double offsetSeconds_ = 0.0;
  std::optional<int> zone_;
};

}  // namespace lr
