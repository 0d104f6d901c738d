/*
 * Works out the current time and calendar days from a base time plus a running offset. Now takes
 * its base from the fixed start if one is set, else from the system clock. DayOfMonth and
 * ZoneOffset choose alike: the kept zone first, else the process's local time zone.
 */
#include "engine/store/local_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace lr {

LocalClock LocalClock::Fixed(DateTime start) {
  LocalClock clock;
  clock.fixedStart_ = start;
  return clock;
}

DateTime LocalClock::Now() const {
  double base = 0.0;
  if (fixedStart_) {
    base = static_cast<double>(fixedStart_->unixSeconds);
  } else {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    base = std::chrono::duration<double>(sinceEpoch).count();
  }
  // Floor rounds down before 1970 too: -0.5 gives -1, where a plain cast would give 0.
  return DateTime{static_cast<std::int64_t>(std::floor(base + offsetSeconds_))};
}

int LocalClock::DayOfMonth(DateTime t) const {
  std::tm local{};
  if (zone_) {
    // gmtime_r applies no zone, so the offset is added first.
    const std::time_t shifted = static_cast<std::time_t>(t.unixSeconds + *zone_);
    if (!::gmtime_r(&shifted, &local)) return 1;  // a year too large for struct tm
    return local.tm_mday;
  }
  const std::time_t seconds = static_cast<std::time_t>(t.unixSeconds);
  if (!::localtime_r(&seconds, &local)) return 1;
  return local.tm_mday;
}

int LocalClock::ZoneOffset(DateTime t) const {
  if (zone_) return *zone_;
  const std::time_t seconds = static_cast<std::time_t>(t.unixSeconds);
  std::tm local{};
  if (!::localtime_r(&seconds, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

void LocalClock::KeepZone(int secondsEastOfUtc) { zone_ = secondsEastOfUtc; }

void LocalClock::Advance(double seconds) {
  if (std::isfinite(seconds)) offsetSeconds_ += seconds;
}

void LocalClock::StandAt(DateTime now) {
  fixedStart_ = now;
  offsetSeconds_ = 0.0;
}

}  // namespace lr
