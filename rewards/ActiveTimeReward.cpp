/*
 * Counts seconds into timePass and calls the registered callbacks once the count reaches the
 * current interval. Tick adds a second and hands over to Check, which either just saves the count
 * or pays, moves the sequence on and saves. Start has to come before Run, because the routine ends
 * at once while run is false.
 */
#include "rewards/ActiveTimeReward.h"

#include "platform/services.h"
#include "rewards/reward_names.h"

namespace lr {

// Members are initialised in declaration order, so path can read seq after the list has moved into
// it, and file_ can take the finished path.
ActiveTimeReward::ActiveTimeReward(const Services& services, std::string rewardName, int interval,
                                   std::vector<int> sequence, bool isSequence, bool resetAtEnd)
    : timeSeconds(interval),
      seq(std::move(sequence)),
      path(isSequence ? RewardTimerName(std::move(rewardName), seq) : RewardTimerName(std::move(rewardName), interval)),
      isSeq(isSequence),
      reset(resetAtEnd),
      file_(services.data, path) {
  Load();
}

ActiveTimeReward::ActiveTimeReward(const Services& services, std::string rewardName, int seconds)
    : ActiveTimeReward(services, std::move(rewardName), seconds, {}, false, false) {}
ActiveTimeReward::ActiveTimeReward(const Services& services, std::string rewardName, int seconds, int minutes)
    : ActiveTimeReward(services, std::move(rewardName), seconds + 60 * minutes, {}, false, false) {}
ActiveTimeReward::ActiveTimeReward(const Services& services, std::string rewardName, int seconds, int minutes,
                                   int hours)
    : ActiveTimeReward(services, std::move(rewardName), seconds + 60 * minutes + 3600 * hours, {}, false, false) {}
ActiveTimeReward::ActiveTimeReward(const Services& services, std::string rewardName, std::vector<int> seconds,
                                   bool reset)
    : ActiveTimeReward(services, std::move(rewardName), 0, std::move(seconds), true, reset) {}

// Also guards Threshold, which indexes seq unchecked: an empty sequence, or a loaded index outside
// it, is never due.
bool ActiveTimeReward::Exhausted() const {
  return isSeq && (index < 0 || index >= static_cast<int>(seq.size()));
}

int ActiveTimeReward::Threshold() const { return isSeq ? seq[static_cast<std::size_t>(index)] : timeSeconds; }

bool ActiveTimeReward::Due() const { return !Exhausted() && timePass >= Threshold(); }

void ActiveTimeReward::Check() {
  if (!Due()) {
    Save();
    return;
  }
  if (isSeq) {
    if (index < static_cast<int>(seq.size())) ++index;
    if (index == static_cast<int>(seq.size()) && reset) index = 0;
  }
  timePass = 0;
  // Saved before the callbacks run: a callback that ends the scene cannot leave the
  // reward unspent in the file.
  Save();
  // Callbacks get the index after the advance: paying the first of three intervals passes 1, and
  // paying the third passes 3, or 0 with reset.
  reward.Call(index);
}

void ActiveTimeReward::Start() {
  run = true;
  Load();
}

void ActiveTimeReward::Stop() {
  Save();
  run = false;
}

void ActiveTimeReward::Tick() {
  ++timePass;
  Check();
}

Sequence ActiveTimeReward::Run() {
  while (run) {
    co_await wait_seconds(1.0f);
    if (!run) break;  // stopped during the wait: that second is not counted
    Tick();
  }
}

// When no record can be read, a zero one is written at once, so merely constructing the object
// starts the record.
void ActiveTimeReward::Load() {
  if (const std::optional<SaveRewardActive> saved = file_.Read<SaveRewardActive>()) {
    timePass = saved->timePass;
    index = saved->index;
    return;
  }
  timePass = 0;
  index = 0;
  Save();
}

void ActiveTimeReward::Save() { file_.Write(SaveRewardActive{timePass, index}); }

}  // namespace lr
