#include "rewards/Reward.h"

#include "economy/managerdata.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "rewards/reward_panel.h"

namespace lr {

int Reward::Today() const {
  const Clock* clock = services().clock;
  return clock ? clock->DayOfMonth(clock->Now()) : 0;
}

void Reward::OnStart() {
  const KeyValueStore* store = services().store;
  PreviousDay = store ? store->GetInt("PreviousDay") : 0;
  CurrentDay = Today();
  SetText(Dumm2, std::to_string(CurrentDay));
  SetText(Dumm1, std::to_string(PreviousDay));
  if (const managerdata* profile = managerdata::manager.get()) SetText(CoinAmount, std::to_string(profile->Getcoin()));
}

void Reward::OnAppFocus(bool) { CurrentDay = Today(); }
void Reward::OnAppPause(bool) { RememberToday(); }
void Reward::OnAppQuit() { RememberToday(); }

void Reward::RememberToday() {
  KeyValueStore* store = services().store;
  if (!store) return;
  store->SetInt("PreviousDay", Today());
  PreviousDay = store->GetInt("PreviousDay");
  SetText(Dumm1, std::to_string(PreviousDay));
}

bool Reward::Due() const { return Today() != PreviousDay; }

void Reward::Reward_User() {
  // The clock may have passed midnight since the last focus change.
  CurrentDay = Today();
  SetText(Dumm2, std::to_string(CurrentDay));
  if (CurrentDay == PreviousDay) {
    Show(No_Reward_Screen, true);
    return;
  }
  managerdata* profile = managerdata::manager.get();
  if (!profile) {
    Log("the calendar reward cannot be paid: no profile store in this scene");
    return;
  }
  profile->savecoin(kPays);  // on disk when it returns, before the screen says so
  // Today is spent: a second press before the app is next paused finds no reward.
  RememberToday();
  if (KeyValueStore* store = services().store) store->SetInt("Rewarded", 1);
  SetText(CoinAmount, std::to_string(profile->Getcoin()));
  Show(Reward_Screen, true);
  SetText(YourReward, YourRewardText(Amount));
}

}  // namespace lr
