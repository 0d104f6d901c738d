#pragma once
// Wall-clock time: pays once a fixed interval (or the next interval of a sequence) has
// passed since the last reward, the time the game was closed included.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "rewards/reward_callbacks.h"
#include "rewards/reward_records.h"

namespace lr {

struct Services;

class TimeReward {
 public:
  // The interval is seconds + 60 x minutes + 3600 x hours; an empty name is
  // "timereward" + the interval. Loads the saved time, or starts counting now.
  TimeReward(const Services& services, std::string rewardName, int seconds);
  TimeReward(const Services& services, std::string rewardName, int seconds, int minutes);
  TimeReward(const Services& services, std::string rewardName, int seconds, int minutes, int hours);
  TimeReward(const Services& services, std::string rewardName, std::vector<int> seconds, bool reset);

  int timeSeconds = 0;
  int index = 0;
  std::vector<int> seq;
  std::string path;
  DateTime lastTime;
  bool isSeq = false;
  bool reset = false;
  RewardCallbacks reward;

  RewardCallbackId AddCallBack(RewardCallback callback) { return reward.Add(std::move(callback)); }
  void RemoveCallBack(RewardCallbackId id) { reward.Remove(id); }

  // Pays once more than the interval has passed since `lastTime`, then counts from now.
  void Check();
  bool Due() const;        // Check would pay now
  bool Exhausted() const;  // a sequence without reset past its last interval: pays no more

 private:
  TimeReward(const Services& services, std::string rewardName, int interval, std::vector<int> sequence,
             bool isSequence, bool resetAtEnd);
  void Load();
  void Save();

  const Clock* clock_;
  RewardFile file_;
};

}  // namespace lr
