#pragma once
// The timed panel: every 10 hours since the last claim, 200 coins. The timer is checked
// every frame, so the popup opens as soon as the time is up, also while the panel is open.
//
// Scene data: `TimeReward` is the popup with the claim button (ButtonTime with an amount,
// which only the message names: the coins paid are always 200); `Reward_Screen` is the
// confirmation, `YourReward` its message and `CoinAmount` the coin balance. The scene's
// profile store (`managerdata`) pays. Any of them may be left null.

#include <memory>

#include "platform/object.h"
#include "rewards/TimeReward.h"

namespace lr {

class Label;

class TimeRewardManager : public Component {
 public:
  static constexpr int kPays = 200;

  GameObject* Reward_Screen = nullptr;
  GameObject* TimeReward = nullptr;
  Label* CoinAmount = nullptr;
  Label* YourReward = nullptr;
  std::unique_ptr<lr::TimeReward> timeR;

  void OnStart() override;
  void OnFrame() override;

  void ButtonTime(int money);  // claims the reward: pays once per popup

 private:
  void Due();

  bool claimable_ = false;
};

}  // namespace lr
