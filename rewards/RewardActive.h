#pragma once
// The play-time panel: 15 minutes of play time counted while its scene is open pay 50 into
// the "money" balance.
//
// Scene data: `TimeReward` is the popup with the claim button (ButtonTime); `Money` shows the
// balance and `time` the elapsed counter. Any of them may be left null.

#include <memory>

#include "platform/object.h"
#include "rewards/ActiveTimeReward.h"
#include "rewards/elapsed_counter.h"

namespace lr {

class Label;

class RewardActive : public Component {
 public:
  static constexpr int kPays = 50;

  ElapsedCounter counter;
  int money = 0;
  GameObject* TimeReward = nullptr;
  Label* Money = nullptr;
  Label* time = nullptr;
  std::unique_ptr<ActiveTimeReward> timeR;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void ButtonTime();  // claims the reward: pays once per popup

 private:
  void Due();
  Sequence CountElapsed();

  bool claimable_ = false;
  ElapsedText shownCount_;
};

}  // namespace lr
