/*
 * Polls a wall-clock timer each frame and turns a due reward into a popup, then a claim into
 * coins. Due arms claimable_, and ButtonTime clears it only once a profile store is there to pay.
 */
#include "rewards/TimeRewardManager.h"

#include "economy/managerdata.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "rewards/reward_panel.h"

namespace lr {

void TimeRewardManager::OnStart() {
  // The member TimeReward hides the class of that name here, hence lr::. The wait is 3600 x 10 =
  // 36000 seconds.
  timeR = std::make_unique<lr::TimeReward>(services(), "time", 0, 0, 10);
  timeR->AddCallBack([this](int) { Due(); });
  if (const managerdata* profile = managerdata::manager.get()) SetText(CoinAmount, std::to_string(profile->Getcoin()));
}

void TimeRewardManager::OnFrame() {
  if (timeR) timeR->Check();
}

void TimeRewardManager::Due() {
  Show(TimeReward, true);
  claimable_ = true;
  Log(kRewardLog);
}

void TimeRewardManager::ButtonTime(int money) {
  if (!claimable_) return;  // a second press before the popup hid
  managerdata* profile = managerdata::manager.get();
  // Leaves before claimable_ is cleared, so the popup stays open and can be pressed again.
  if (!profile) {
    Log("the timed reward cannot be paid: no profile store in this scene");
    return;
  }
  claimable_ = false;
  Show(TimeReward, false);
  profile->savecoin(kPays);  // on disk when it returns, before the screen says so
  SetText(CoinAmount, std::to_string(profile->Getcoin()));
  Show(Reward_Screen, true);
  SetText(YourReward, YourRewardText(money));
}

}  // namespace lr
