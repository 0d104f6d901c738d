#pragma once
// The game scene with its interface and the local rewarded-video service, headless: the
// runner's world (real physics, animation, pointer, SQLite profile, null sound device) with
// the interface stage and the video service added. Deaths come through the runner's own
// crash, as an obstacle's front calls it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chaser_camera/IKanimation.h"
#include "chaser_camera/IkEmty.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "chaser_camera/folow.h"
#include "engine/ads/local_rewarded_video.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "platform/ui.h"
#include "scenes/mainlv.h"
#include "scenes/screens/interface.h"
#include "screens/UImanager.h"
#include "tests/player/runner_world.h"

namespace lr::test {

class RunEndWorld : public RunnerWorld {
 protected:
  RunEndWorld() {
    ui = std::make_unique<UiSystem>(*world, pointerInput, screen, nullptr);
    world->AddStage(ui.get());
    ads = std::make_unique<LocalRewardedVideo>(*world);
    services.ads = ads.get();
    world->AddStage(ads.get());
    Playermuving::isplay = false;
    Playermuving::backnowmuvingship = false;
    UImanager::coin = 0;
    UImanager::coinforuplv = 5000;
    UImanager::selectkey = UImanager::isRewarded = false;
    folow::distance = 7.0f;
    emty::die = 1;
    IkEmty::iklegth = IkEmty::iklegth1 = 0.0f;
    IKanimation::iklegth = IKanimation::iklegth1 = 0.0f;
    Perencamera::heightDamping = 2.0f;
    Perencamera::heightDamping2 = 3.0f;
  }
  ~RunEndWorld() override { world.reset(); }  // before the stages it reports to

  // From a fresh load to a run at full speed, through the title and the menu's buttons.
  void StartGameRun() {
    if (world->SceneIndexOf("mainlv") < 0)
      world->RegisterScene("mainlv", [](World& w) {
        scenes::BuildMainlv(w);
        if (!w.FindIncludingHidden("UImanager")) scenes::screens::BuildInterface(w);
      });
    world->LoadNow("mainlv");
    Frames(1);
    Seconds(5.3f);
    Click("Play_Btn");
    Click("play");
    Seconds(1.5f);
    ASSERT_TRUE(Playermuving::isplay);
  }

  // A crash as the runner's contact makes it, with this score and coin count.
  void Die(int score, int coins) {
    UImanager::coinmuving = score;
    UImanager::coin = coins;
    runner().enterthedie();
  }
  // Into the offer: the death, then its 0.25 s opening and the first tick's wait.
  void DieIntoOffer(int score, int coins) {
    Die(score, coins);
    GameSeconds(0.4f);
    ASSERT_TRUE(Shown("panelseleckey"));
  }

  // Game seconds at the current time scale (frames are 1/60 s of real time).
  void GameSeconds(float seconds) {
    const float scale = world->time().timeScale;
    Seconds(scale > 0.0f ? seconds / scale : seconds);
  }

  // Frames until the object shows, up to a limit; the game seconds that took (or -1).
  float GameSecondsUntilShown(const char* name, float limit) {
    const double from = world->time().time;
    while (world->time().time - from <= limit) {
      if (Shown(name)) return static_cast<float>(world->time().time - from);
      Frames(1);
    }
    return -1.0f;
  }

  void Click(const char* name) {
    const ClickTarget target = FindClickTarget(*world, screen, name);
    ASSERT_EQ(target.status, ClickStatus::Ok) << target.error;
    Script(TapTrack(target.centre));
    Frames(2);
  }
  bool Clickable(const char* name) { return FindClickTarget(*world, screen, name).status == ClickStatus::Ok; }

  UImanager& flow() const { return *UImanager::uimanager; }
  managerdata& profile() const { return *managerdata::manager; }
  bool Shown(const char* name) const { return Obj(name).activeInHierarchy(); }
  // What the label shows, or will once its shaper hands the words over.
  std::string TextOf(const char* name) const {
    const GameObject& object = Obj(name);
    if (const ArabicShaper* shaper = object.GetComponent<ArabicShaper>()) return shaper->text;
    return object.GetComponent<Label>()->text;
  }
  float Countdown() const { return flow().timerforkey->value(); }

  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<LocalRewardedVideo> ads;
};

}  // namespace lr::test
