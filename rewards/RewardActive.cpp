#include "rewards/RewardActive.h"

#include "platform/log.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "rewards/reward_panel.h"

namespace lr {

void RewardActive::OnStart() {
  timeR = std::make_unique<ActiveTimeReward>(services(), "active", 0, 15);
  timeR->AddCallBack([this](int) { Due(); });
  money = ReadMoney(services().store);
  SetText(Money, MoneyText(money));
  StartSequence(CountElapsed());
  timeR->Start();
  StartSequence(timeR->Run());
}

void RewardActive::OnFrame() { SetText(time, shownCount_.Of(counter)); }

// The count is saved at every tick; this keeps the seconds of a Stop as well.
void RewardActive::OnDestroy() {
  if (timeR) timeR->Stop();
}

Sequence RewardActive::CountElapsed() {
  for (;;) {
    co_await wait_seconds(1.0f);
    counter.Tick();
  }
}

void RewardActive::Due() {
  Show(TimeReward, true);
  claimable_ = true;
  Log(kRewardLog);
}

void RewardActive::ButtonTime() {
  if (!claimable_) return;  // a second press before the popup hid
  claimable_ = false;
  Show(TimeReward, false);
  money = AddMoney(services().store, money, kPays);
  SetText(Money, MoneyText(money));
}

}  // namespace lr
