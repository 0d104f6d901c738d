// The local clock: system time, a fixed start for tests, moving forward, the local day.

#include "engine/store/local_clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/support/time_zone.h"

namespace lr {
namespace {

using test::ScopedTimeZone;

// Checks LocalClock running from a fixed start, following the system time, and counting days in a
// kept zone. Times are seconds in UTC, and the time zone matters only when a day or an offset is
// asked for, so the tests set ScopedTimeZone around those calls and not around the clock's
// creation. The start lies half an hour before midnight UTC on the last day of a month, so a small
// shift changes both day and month.
constexpr DateTime kLastOfMarch2024Late{1711927800};  // 2024-03-31 23:30:00 UTC

TEST(LocalClock, AFixedClockMovesOnlyWhenAdvanced) {
  LocalClock clock = LocalClock::Fixed(kLastOfMarch2024Late);
  EXPECT_EQ(clock.Now(), kLastOfMarch2024Late);
  EXPECT_EQ(clock.Now(), kLastOfMarch2024Late);
  clock.Advance(86400.5);
  // Now gives whole seconds, but the half second is kept: the next 0.5 completes it and the clock
  // shows 86401.
  EXPECT_EQ(clock.Now().unixSeconds, kLastOfMarch2024Late.unixSeconds + 86400);
  clock.Advance(0.5);
  EXPECT_EQ(clock.Now().unixSeconds, kLastOfMarch2024Late.unixSeconds + 86401);
  EXPECT_DOUBLE_EQ(SecondsBetween(kLastOfMarch2024Late, clock.Now()), 86401.0);
  EXPECT_DOUBLE_EQ(SecondsBetween(clock.Now(), kLastOfMarch2024Late), -86401.0);
  EXPECT_LT(kLastOfMarch2024Late, clock.Now());
}

TEST(LocalClock, TheSystemClockFollowsTheWallClockPlusTheOffset) {
  LocalClock clock;
  const std::int64_t wall = static_cast<std::int64_t>(std::time(nullptr));
  // The two clocks are read one after the other, so a second may turn over between them.
  EXPECT_NEAR(static_cast<double>(clock.Now().unixSeconds), static_cast<double>(wall), 2.0);
  clock.Advance(172800);
  EXPECT_NEAR(static_cast<double>(clock.Now().unixSeconds), static_cast<double>(wall + 172800), 2.0);
}

TEST(LocalClock, DayOfMonthIsTheLocalDay) {
  const LocalClock clock = LocalClock::Fixed(kLastOfMarch2024Late);
  {
    ScopedTimeZone utc("UTC0");
    EXPECT_EQ(clock.DayOfMonth(kLastOfMarch2024Late), 31);
    EXPECT_EQ(clock.DayOfMonth(DateTime{kLastOfMarch2024Late.unixSeconds + 1800}), 1);
  }
  {
    // POSIX zone strings count west as positive, hence the minus sign for a zone ahead of UTC.
    // Here 23:30 becomes 13:30 the next day.
    ScopedTimeZone ahead("LRT-14");  // fourteen hours ahead of UTC: already April 1st
    EXPECT_EQ(clock.DayOfMonth(kLastOfMarch2024Late), 1);
  }
  {
    ScopedTimeZone behind("LRT10");  // ten hours behind: still the afternoon of the 31st
    EXPECT_EQ(clock.DayOfMonth(DateTime{kLastOfMarch2024Late.unixSeconds + 1800}), 31);
  }
}

TEST(LocalClock, AKeptZoneCountsDaysTheSameInEveryZone) {
  LocalClock clock = LocalClock::Fixed(kLastOfMarch2024Late);
  {
    ScopedTimeZone behind("LRT10");
    // Seconds to add to UTC, so the sign is the opposite of the one in "LRT10".
    EXPECT_EQ(clock.ZoneOffset(kLastOfMarch2024Late), -36'000);
  }
  clock.KeepZone(-36'000);  // as a replay recorded ten hours behind UTC
  for (const char* zone : {"UTC0", "LRT-14", "LRT10"}) {
    ScopedTimeZone here(zone);
    EXPECT_EQ(clock.DayOfMonth(kLastOfMarch2024Late), 31) << zone;
    // In the kept zone the start is 13:30 on the 31st, and eleven hours later it is 00:30 on the
    // 1st. Counted in LRT-14 the same moment would fall on the 2nd.
    EXPECT_EQ(clock.DayOfMonth(DateTime{kLastOfMarch2024Late.unixSeconds + 11 * 3600}), 1) << zone;
    EXPECT_EQ(clock.ZoneOffset(kLastOfMarch2024Late), -36'000) << zone;
  }
}

}  // namespace
}  // namespace lr
