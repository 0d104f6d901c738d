#pragma once
// The calendar reward: 200 coins once a calendar day. Only the day of the month counts (the
// same day of a later month is the same day), and the day is remembered under
// "PreviousDay" when the app is paused, resumed or closed, and when the reward is paid.
//
// Scene data: `Reward_Screen` (paid) and `No_Reward_Screen` (not due today); `YourReward`
// the message naming `Amount`; `CoinAmount` the coin balance; `Dumm1` and `Dumm2` the
// stored and the current day. The component sits on an object that stays shown, so the app
// events reach it while its panel is closed. The scene's profile store pays.

#include "platform/object.h"

namespace lr {

class Label;

class Reward : public Component {
 public:
  static constexpr int kPays = 200;

  Label* Dumm1 = nullptr;
  Label* Dumm2 = nullptr;
  Label* YourReward = nullptr;
  Label* CoinAmount = nullptr;
  GameObject* Reward_Screen = nullptr;
  GameObject* No_Reward_Screen = nullptr;
  int CurrentDay = 0;
  int PreviousDay = 0;
  int Amount = 200;

  void OnStart() override;
  void OnAppFocus(bool focused) override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

  void Reward_User();  // claims today's reward, or shows that there is none today
  bool Due() const;    // today's reward is still to be claimed

 private:
  int Today() const;
  void RememberToday();
};

}  // namespace lr
