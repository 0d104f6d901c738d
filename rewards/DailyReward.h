#pragma once
// The daily streak: one reward per 24 hours since the last one, the streak day going
// 1, 2, ... up to `max` and wrapping to 1; 48 hours away start the streak over at day 1.
// Measured from the moment of the last reward, not from midnight.

#include <string>

#include "platform/clock.h"
#include "rewards/reward_callbacks.h"
#include "rewards/reward_records.h"

namespace lr {

struct Services;

class DailyReward {
 public:
  static constexpr double kDay = 86400.0;

  // An empty name is "timereward" + maxDays. Loads the saved streak, or starts one now at
  // day 1 (which pays nothing at once). `maxDays` should be at least 2.
  DailyReward(const Services& services, std::string rewardName, int maxDays);

  int dia = 1;
  int max = 0;
  std::string path;
  DateTime lastTime;
  RewardCallbacks reward;

  RewardCallbackId AddCallBack(RewardCallback callback) { return reward.Add(std::move(callback)); }
  void RemoveCallBack(RewardCallbackId id) { reward.Remove(id); }

  // Pays the streak day when a day has passed (day 1 when two have), then saves. A clock
  // that went back pays nothing and changes nothing.
  void Check();
  bool Due() const;  // Check would pay now

 private:
  double Elapsed() const;
  void Load();
  void Save();

  const Clock* clock_;
  RewardFile file_;
};

}  // namespace lr
