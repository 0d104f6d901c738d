/*
 * Measures wall-clock time against one interval or a list of them and keeps its progress in a
 * record file. Construction loads that record, or writes a first one; from then on the owner calls
 * Check, which does nothing until Due holds.
 */
#include "rewards/TimeReward.h"

#include "platform/services.h"
#include "rewards/reward_names.h"

namespace lr {

// Members are initialised in the order the class declares them: seq before path, which may join
// its intervals, and path before file_, which is named after it.
TimeReward::TimeReward(const Services& services, std::string rewardName, int interval, std::vector<int> sequence,
                       bool isSequence, bool resetAtEnd)
    : timeSeconds(interval),
      seq(std::move(sequence)),
      path(isSequence ? RewardTimerName(std::move(rewardName), seq) : RewardTimerName(std::move(rewardName), interval)),
      isSeq(isSequence),
      reset(resetAtEnd),
      clock_(services.clock),
      file_(services.data, path) {
  Load();
}

TimeReward::TimeReward(const Services& services, std::string rewardName, int seconds)
    : TimeReward(services, std::move(rewardName), seconds, {}, false, false) {}
TimeReward::TimeReward(const Services& services, std::string rewardName, int seconds, int minutes)
    : TimeReward(services, std::move(rewardName), seconds + 60 * minutes, {}, false, false) {}
TimeReward::TimeReward(const Services& services, std::string rewardName, int seconds, int minutes, int hours)
    : TimeReward(services, std::move(rewardName), seconds + 60 * minutes + 3600 * hours, {}, false, false) {}
TimeReward::TimeReward(const Services& services, std::string rewardName, std::vector<int> seconds, bool reset)
    : TimeReward(services, std::move(rewardName), 0, std::move(seconds), true, reset) {}

// The index may come from the file, so both ends are checked before Due uses it to read seq.
bool TimeReward::Exhausted() const { return isSeq && (index < 0 || index >= static_cast<int>(seq.size())); }

bool TimeReward::Due() const {
  if (!clock_ || Exhausted()) return false;
  const double threshold = isSeq ? seq[static_cast<std::size_t>(index)] : timeSeconds;
  return SecondsBetween(lastTime, clock_->Now()) > threshold;
}

void TimeReward::Check() {
  if (!Due()) return;
  // Kept because index moves on before the callbacks run: with two intervals and reset, paying
  // index 1 wraps index to 0 but still reports 1.
  const int paid = index;
  if (isSeq) {
    if (index < static_cast<int>(seq.size())) ++index;
    if (index == static_cast<int>(seq.size()) && reset) index = 0;
  }
  lastTime = clock_->Now();
  Save();  // before the callbacks: the reward they announce is already spent in the file
  reward.Call(paid);
}

void TimeReward::Load() {
  if (const std::optional<SaveDateTime> saved = file_.Read<SaveDateTime>()) {
    lastTime = saved->time;
    index = saved->index;
    return;
  }
  // A new timer counts from now, so nothing is due at once.
  lastTime = clock_ ? clock_->Now() : DateTime{};
  index = 0;
  Save();
}

void TimeReward::Save() { file_.Write(SaveDateTime{lastTime, isSeq ? index : 0}); }

}  // namespace lr
