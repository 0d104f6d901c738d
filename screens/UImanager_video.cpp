// The revive offer's watch-video button: waits for a rewarded video, shows it, and marks the
// offer paid only when the video was watched to its end.

#include <string>

#include "platform/ads.h"
#include "platform/log.h"
#include "platform/services.h"
#include "screens/UImanager.h"

#ifndef LR_AD_GAME_ID
#define LR_AD_GAME_ID "lanerush-desktop"
#endif

namespace lr {

namespace {

constexpr float kReadyPoll = 0.25f;  // game time between two asks while no video is ready

}  // namespace

void UImanager::InitialiseAds() {
  if (RewardedVideo* ads = services().ads) ads->Initialize(LR_AD_GAME_ID, false);
}

void UImanager::ShowRewardedAd() { StartSequence(ShowAdWhenReady(true)); }

Sequence UImanager::ShowAdWhenReady(bool IsRewarded) {
  Log(std::string("It is a Rewarded Video") + (IsRewarded ? "True" : "False"));
  RewardedVideo* ads = services().ads;
  // No service at all is a service that is never ready: the offer runs out as it would.
  while (!ads || !ads->IsReady(placementIdVideoAd)) {
    co_await wait_seconds(kReadyPoll);
    ads = services().ads;
  }
  PlacementContent* content = ads->GetPlacementContent(placementIdVideoAd);
  if (!content || !content->IsShowableAd()) co_return;
  Log("Showing Rewarded Ad");
  const Ref<UImanager> self(this);
  content->Show([self](ShowResult result) {
    if (UImanager* flow = self.get()) flow->AdFinished(result);
  });
}

void UImanager::AdFinished(ShowResult result) {
  if (result == ShowResult::Finished) isRewarded = true;  // skipped or failed pays nothing
}

}  // namespace lr
