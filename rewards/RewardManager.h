#pragma once
// The streak panel: the "daily" streak of six days pays the amount bound to the day's claim
// button into the "money" balance. A due day is announced when the panel starts.
//
// Scene data: `DailyRewardG` is the popup; `buttonsDaily` holds one claim button per streak
// day (day d at d - 1), each calling ButtonTime with its amount; `Money` shows the balance
// and `time` the elapsed counter. Any of them may be left null.

#include <memory>
#include <vector>

#include "platform/object.h"
#include "rewards/DailyReward.h"
#include "rewards/elapsed_counter.h"

namespace lr {

class Label;

class RewardManager : public Component {
 public:
  static constexpr int kDays = 6;

  ElapsedCounter counter;
  int money = 0;
  GameObject* DailyRewardG = nullptr;
  std::vector<GameObject*> buttonsDaily;
  Label* Money = nullptr;
  Label* time = nullptr;
  std::unique_ptr<DailyReward> timeR;

  void OnStart() override;
  void OnFrame() override;

  void ButtonTime(int money);  // claims the announced day: pays once per announcement

 private:
  void DayDue(int day);
  Sequence CountElapsed();

  bool claimable_ = false;
  ElapsedText shownCount_;
};

}  // namespace lr
