#pragma once
// Play time: counts the seconds its routine runs and pays after a fixed number of them, or
// after each interval of a sequence. Its count is saved at every tick, so it survives a
// restart of the game.

#include <string>
#include <vector>

#include "platform/sequence.h"
#include "rewards/reward_callbacks.h"
#include "rewards/reward_records.h"

namespace lr {

struct Services;

class ActiveTimeReward {
 public:
  // The interval is seconds + 60 x minutes + 3600 x hours; an empty name is
  // "timereward" + the interval. Each form loads the saved count (or starts one at 0).
  ActiveTimeReward(const Services& services, std::string rewardName, int seconds);
  ActiveTimeReward(const Services& services, std::string rewardName, int seconds, int minutes);
  ActiveTimeReward(const Services& services, std::string rewardName, int seconds, int minutes, int hours);
  // A sequence of intervals; with `reset` it starts over after the last one.
  ActiveTimeReward(const Services& services, std::string rewardName, std::vector<int> seconds, bool reset);

  int timeSeconds = 0;
  int index = 0;
  int timePass = 0;
  std::vector<int> seq;
  std::string path;
  bool isSeq = false;
  bool reset = false;
  RewardCallbacks reward;
  bool run = false;

  RewardCallbackId AddCallBack(RewardCallback callback) { return reward.Add(std::move(callback)); }
  void RemoveCallBack(RewardCallbackId id) { reward.Remove(id); }

  void Check();     // pays when the count has reached the interval; saves either way
  void Start();     // counting on, and the saved count loaded
  void Stop();      // saves the count, counting off
  Sequence Run();   // the counting routine: a second of game time, a tick, while `run`
  void Tick();      // one second counted, then Check

  bool Due() const;        // Check would pay now
  bool Exhausted() const;  // a sequence without reset past its last interval: pays no more

 private:
  ActiveTimeReward(const Services& services, std::string rewardName, int interval, std::vector<int> sequence,
                   bool isSequence, bool resetAtEnd);
  int Threshold() const;
  void Load();
  void Save();

  RewardFile file_;
};

}  // namespace lr
