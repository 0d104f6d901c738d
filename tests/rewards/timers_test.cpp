// The three reward timers on real record files and a clock that moves only when told.

#include <gtest/gtest.h>

#include <vector>

#include "rewards/ActiveTimeReward.h"
#include "rewards/DailyReward.h"
#include "rewards/TimeReward.h"
#include "tests/rewards/timer_files.h"

namespace lr::test {
namespace {

// Drives three reward timers by hand and checks both what they pay and what they leave on disk.
// ActiveTimeReward counts Tick calls, while TimeReward and DailyReward compare the clock with a
// stored time when Check is called. A test builds a timer, has its payouts appended to one list,
// moves ticks or clock up to and over a boundary, then compares the list and reads the record
// back. A timer made with a name already used in the same test goes on from that record, which is
// how a restart is played out.
constexpr int kDay = 86400;

// The test framework builds a new fixture for each test, so a test starts with its own folder, the
// clock at kStart and an empty list.
class RewardTimersTest : public ::testing::Test, public TimerFiles {
 protected:
  // Every value the timer's callbacks were given, in order.
  template <class Timer>
  std::vector<int>& Listen(Timer& timer) {
    // The callback holds the fixture's address, so a timer must not pay after the fixture is gone.
    // Timers are locals of the test body, which end first.
    timer.AddCallBack([this](int value) { paid.push_back(value); });
    return paid;
  }
  // Shared by every timer passed to Listen and not emptied by a payout, so a test with several
  // phases clears it in between.
  std::vector<int> paid;
};

TEST_F(RewardTimersTest, PlayTimePaysIndexZeroAfter900CountedSecondsAndTheCountSurvivesARestart) {
  {
    // The arguments are seconds, then minutes: 0 + 15 * 60 = 900.
    ActiveTimeReward timer(services, "active", 0, 15);
    EXPECT_EQ(timer.timeSeconds, 900);
    Listen(timer);
    for (int i = 0; i < 899; ++i) timer.Tick();
    EXPECT_TRUE(paid.empty());
    timer.Tick();
    EXPECT_EQ(paid, std::vector<int>{0});
    const SaveRewardActive saved = Saved<SaveRewardActive>("active.dat");
    // The payout sets the count back to zero, and a single interval has no next index, so that
    // stays 0.
    EXPECT_EQ(saved.timePass, 0);
    EXPECT_EQ(saved.index, 0);
    paid.clear();
    // Stops one tick short, then the scope ends, so only the record carries the 899 to the next
    // timer.
    for (int i = 0; i < 899; ++i) timer.Tick();
  }
  EXPECT_EQ(Saved<SaveRewardActive>("active.dat").timePass, 899) << "every tick saves";
  ActiveTimeReward restarted(services, "active", 0, 15);
  Listen(restarted);
  restarted.Start();
  EXPECT_EQ(restarted.timePass, 899);
  // 899 + 1 = 900, so a single tick pays. Had the count been lost, 900 would be needed.
  restarted.Tick();
  EXPECT_EQ(paid, std::vector<int>{0});
}

TEST_F(RewardTimersTest, TheIntervalFormsAddUpSecondsMinutesAndHours) {
  EXPECT_EQ(ActiveTimeReward(services, "a1", 7).timeSeconds, 7);
  EXPECT_EQ(ActiveTimeReward(services, "a2", 7, 2).timeSeconds, 127);
  // 7 + 2 * 60 + 1 * 3600 = 3727.
  EXPECT_EQ(ActiveTimeReward(services, "a3", 7, 2, 1).timeSeconds, 3727);
  EXPECT_EQ(TimeReward(services, "t1", 7).timeSeconds, 7);
  EXPECT_EQ(TimeReward(services, "t2", 7, 2).timeSeconds, 127);
  EXPECT_EQ(TimeReward(services, "t3", 0, 0, 10).timeSeconds, 36000);
}

TEST_F(RewardTimersTest, TheStreakPaysADayEvery24HoursWrapsAfterItsLastAndStartsOverAfter48) {
  // Six is the length of the streak in days. The first day is counted from creation.
  DailyReward timer(services, "daily", 6);
  Listen(timer);
  timer.Check();
  EXPECT_TRUE(paid.empty()) << "a new streak pays nothing at once";
  SaveDaily saved = Saved<SaveDaily>("daily.dat");
  EXPECT_EQ(saved.time, kStart);
  EXPECT_EQ(saved.dia, 1);

  clock.Advance(kDay - 1);
  timer.Check();
  EXPECT_TRUE(paid.empty());
  // Now exactly 86400 s have passed, which is enough here, unlike TimeReward, which needs more
  // than its interval.
  clock.Advance(1);
  timer.Check();
  EXPECT_EQ(paid, std::vector<int>{1});
  saved = Saved<SaveDaily>("daily.dat");
  EXPECT_EQ(saved.dia, 2);
  EXPECT_EQ(saved.time, clock.Now()) << "the next day counts from this reward";
  timer.Check();
  EXPECT_EQ(paid.size(), 1u) << "once a day";

  // Six more payouts give days 2 to 6 and then 1 again. Each gap is 90000 s, between the 86400
  // that makes a day due and the 172800 that ends the streak.
  for (int day = 2; day <= 7; ++day) {
    clock.Advance(kDay + 3600);  // a day and an hour: still the next day of the streak
    timer.Check();
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
  EXPECT_EQ(Saved<SaveDaily>("daily.dat").dia, 2);

  paid.clear();
  clock.Advance(kDay);
  DailyReward reopened(services, "daily", 6);  // the game was closed in between
  Listen(reopened);
  EXPECT_EQ(reopened.dia, 2);
  // Two advances of a day make exactly 172800 s since the last payout. The stored day is 2, so a
  // streak still alive would pay 2; the 1 shows that it began again.
  clock.Advance(kDay);  // 48 hours away
  reopened.Check();
  EXPECT_EQ(paid, std::vector<int>{1});
  saved = Saved<SaveDaily>("daily.dat");
  EXPECT_EQ(saved.dia, 2);
  EXPECT_EQ(saved.time, clock.Now());
}

TEST_F(RewardTimersTest, TheTenHourTimerPaysOnlyOnceMoreThanTheIntervalHasPassed) {
  TimeReward timer(services, "time", 0, 0, 10);
  Listen(timer);
  EXPECT_EQ(Saved<SaveDateTime>("time.dat").time, kStart) << "counting starts at creation";
  // The comparison is strict: 36000 > 36000 fails, and one second later 36001 > 36000 holds.
  clock.Advance(36000);
  timer.Check();
  EXPECT_TRUE(paid.empty()) << "exactly ten hours is not yet more than ten";
  EXPECT_EQ(Saved<SaveDateTime>("time.dat").time, kStart) << "nothing is saved";
  clock.Advance(1);
  timer.Check();
  EXPECT_EQ(paid, std::vector<int>{0});
  EXPECT_EQ(timer.lastTime, clock.Now());
  const SaveDateTime saved = Saved<SaveDateTime>("time.dat");
  EXPECT_EQ(saved.time, clock.Now());
  EXPECT_EQ(saved.index, 0);
  timer.Check();
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(RewardTimersTest, SequencesWithResetReportTheNextIndexForPlayTimeAndTheCurrentOneForWallClock) {
  ActiveTimeReward active(services, "activeseq", std::vector<int>{10, 20}, true);
  std::vector<int> activePaid;
  // Kept in its own list, since the two kinds report different indexes for the same sequence: 1, 0
  // here and 0, 1 below.
  active.AddCallBack([&](int i) { activePaid.push_back(i); });
  for (int i = 0; i < 10; ++i) active.Tick();
  EXPECT_EQ(activePaid, std::vector<int>{1});
  for (int i = 0; i < 19; ++i) active.Tick();
  EXPECT_EQ(activePaid.size(), 1u) << "the second interval is 20 s";
  active.Tick();
  EXPECT_EQ(activePaid, (std::vector<int>{1, 0}));
  EXPECT_EQ(Saved<SaveRewardActive>("activeseq.dat").index, 0);

  TimeReward time(services, "timeseq", std::vector<int>{10, 20}, true);
  Listen(time);
  clock.Advance(11);
  time.Check();
  clock.Advance(20);
  time.Check();
  EXPECT_TRUE(paid == std::vector<int>{0}) << "20 s is not more than 20";
  clock.Advance(1);
  time.Check();
  EXPECT_EQ(paid, (std::vector<int>{0, 1}));
  // The callback was given 1, the interval just finished, while the record already holds the next
  // one.
  EXPECT_EQ(Saved<SaveDateTime>("timeseq.dat").index, 0) << "wrapped";
}

TEST_F(RewardTimersTest, ASequenceWithoutResetPaysNoMoreAfterItsLastInterval) {
  ActiveTimeReward active(services, "activeonce", std::vector<int>{2}, false);
  Listen(active);
  for (int i = 0; i < 10; ++i) active.Tick();
  EXPECT_EQ(paid, std::vector<int>{1});
  EXPECT_TRUE(active.Exhausted());
  EXPECT_FALSE(active.Due());
  const SaveRewardActive saved = Saved<SaveRewardActive>("activeonce.dat");
  EXPECT_EQ(saved.index, 1);
  // Two of the ten ticks went into the one payout, which leaves 10 - 2 = 8.
  EXPECT_EQ(saved.timePass, 8) << "it keeps counting and saving";

  paid.clear();
  TimeReward time(services, "timeonce", std::vector<int>{5}, false);
  Listen(time);
  clock.Advance(6);
  time.Check();
  clock.Advance(1000);
  time.Check();
  EXPECT_EQ(paid, std::vector<int>{0});
  // Index 1 is one past the only interval, which is how the record remembers that the sequence is
  // over.
  EXPECT_EQ(Saved<SaveDateTime>("timeonce.dat").index, 1);
}

TEST_F(RewardTimersTest, AClockThatWentBackPaysNothingAndChangesNothing) {
  DailyReward daily(services, "daily", 6);
  TimeReward time(services, "time", 0, 0, 10);
  Listen(daily);
  Listen(time);
  // The time passed is now negative, so neither timer may be due or move its stored time to the
  // earlier clock.
  clock.Advance(-3.0 * kDay);
  daily.Check();
  time.Check();
  EXPECT_FALSE(daily.Due());
  EXPECT_FALSE(time.Due());
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(Saved<SaveDaily>("daily.dat").time, kStart);
  EXPECT_EQ(Saved<SaveDateTime>("time.dat").time, kStart);
  // Back to where it was: the full interval from the stored time still holds.
  clock.Advance(3.0 * kDay + 36000);
  // The clock stands at kStart + 36000, exactly the interval, so the strict comparison still holds
  // the payout back.
  time.Check();
  EXPECT_TRUE(paid.empty());
  clock.Advance(1);
  time.Check();
  EXPECT_EQ(paid, std::vector<int>{0});
}

TEST_F(RewardTimersTest, WithNoCallbackADueRewardStillAdvancesAndIsSaved) {
  DailyReward daily(services, "daily", 6);
  ActiveTimeReward active(services, "active", 3);
  const RewardCallbackId id = active.AddCallBack([this](int i) { paid.push_back(i); });
  active.RemoveCallBack(id);
  clock.Advance(kDay);
  daily.Check();
  // The third tick completes the interval, so the count returns to 0 with nobody listening.
  for (int i = 0; i < 3; ++i) active.Tick();
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(Saved<SaveDaily>("daily.dat").dia, 2);
  EXPECT_EQ(Saved<SaveRewardActive>("active.dat").timePass, 0);
}

TEST_F(RewardTimersTest, AnEmptyNameIsTimerewardAndTheInterval) {
  EXPECT_EQ(ActiveTimeReward(services, "", 900).path, "timereward900");
  EXPECT_TRUE(folder.Exists("timereward900.dat"));
  // Both kinds make the same name from 900 seconds, so the first file has to go before the second
  // timer can show that it writes its own.
  ASSERT_TRUE(folder.Remove("timereward900.dat"));
  EXPECT_EQ(TimeReward(services, "", 0, 15).path, "timereward900");
  EXPECT_TRUE(folder.Exists("timereward900.dat"));
  // For the streak the number in the name is its count of days, not seconds.
  EXPECT_EQ(DailyReward(services, "", 6).path, "timereward6");
  EXPECT_EQ(ActiveTimeReward(services, "", std::vector<int>{10, 20}, true).path, "timereward10_20");
}

}  // namespace
}  // namespace lr::test
