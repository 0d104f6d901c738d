/*
 * Connects a streak timer to a popup and a saved balance. A due day opens the popup and arms one
 * claim; the button press spends that claim, hides every day button and pays.
 */
#include "rewards/RewardManager.h"

#include "platform/log.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "rewards/reward_panel.h"

namespace lr {

void RewardManager::OnStart() {
  timeR = std::make_unique<DailyReward>(services(), "daily", kDays);
  timeR->AddCallBack([this](int day) { DayDue(day); });
  money = ReadMoney(services().store);
  SetText(Money, MoneyText(money));
  StartSequence(CountElapsed());
  // Checked after the callback is added, so that a day already due finds DayDue listening.
  timeR->Check();
}

void RewardManager::OnFrame() { SetText(time, shownCount_.Of(counter)); }

Sequence RewardManager::CountElapsed() {
  for (;;) {
    co_await wait_seconds(1.0f);
    counter.Tick();
  }
}

void RewardManager::DayDue(int day) {
  Show(DailyRewardG, true);
  // Day 1 shows buttonsDaily[0]; a day without a button opens the popup alone.
  if (day >= 1 && day <= static_cast<int>(buttonsDaily.size())) Show(buttonsDaily[day - 1], true);
  claimable_ = true;
  Log(kRewardLog);
}

void RewardManager::ButtonTime(int amount) {
  if (!claimable_) return;  // a second press before the popup hid
  claimable_ = false;
  Show(DailyRewardG, false);
  for (GameObject* button : buttonsDaily) Show(button, false);
  money = AddMoney(services().store, money, amount);
  SetText(Money, MoneyText(money));
}

}  // namespace lr
