/*
 * Keeps a streak in which dia is the day to be paid next and lastTime the moment the current wait
 * began. Check measures the time since then, moves both on, saves them and pays.
 */
#include "rewards/DailyReward.h"

#include "platform/services.h"
#include "rewards/reward_names.h"

namespace lr {

DailyReward::DailyReward(const Services& services, std::string rewardName, int maxDays)
    : max(maxDays),
      path(RewardTimerName(std::move(rewardName), maxDays)),
      clock_(services.clock),
      file_(services.data, path) {
  Load();
}

// Without a clock lastTime is compared with itself, so nothing falls due and Check returns before
// it uses clock_.
double DailyReward::Elapsed() const { return SecondsBetween(lastTime, clock_ ? clock_->Now() : lastTime); }

bool DailyReward::Due() const { return Elapsed() >= kDay; }

void DailyReward::Check() {
  const double elapsed = Elapsed();
  if (elapsed < kDay) return;
  const DateTime now = clock_->Now();
  int paid = dia;
  // With max 7 and dia 7, a check after 30 hours pays 7 and leaves 1; after 50 hours it pays 1 and
  // leaves 2.
  if (elapsed < 2.0 * kDay) {
    dia = dia == max ? 1 : dia + 1;
  } else {
    paid = 1;  // the streak is broken: day 1 again
    dia = 2;
  }
  lastTime = now;
  Save();  // before the callbacks: the day they announce is already spent in the file
  reward.Call(paid);
}

void DailyReward::Load() {
  if (const std::optional<SaveDaily> saved = file_.Read<SaveDaily>()) {
    lastTime = saved->time;
    dia = saved->dia;
    return;
  }
  lastTime = clock_ ? clock_->Now() : DateTime{};
  dia = 1;
  Save();
}

void DailyReward::Save() { file_.Write(SaveDaily{lastTime, dia}); }

}  // namespace lr
