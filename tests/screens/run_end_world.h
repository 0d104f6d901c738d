#pragma once
// The game scene with its interface and the local rewarded-video service, headless: the
// flow's world (real physics, animation, pointer, SQLite profile, null sound device and the
// interface stage) with the video service added. Deaths come through the runner's own
// crash, as an obstacle's front calls it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/local_rewarded_video.h"
#include "platform/ui.h"
#include "screens/UImanager.h"
#include "tests/screens/flow_world.h"

namespace lr::test {

// The flow's stages and the rewarded-video service.
inline EngineStages RunEndStages() {
  EngineStages stages = FlowStages();
  stages.ads = true;
  return stages;
}

class RunEndWorld : public FlowWorld {
 protected:
  RunEndWorld() : FlowWorld(RunEndStages()), ads(engine->ads()) {}

  // From a fresh load to a run at full speed, through the title and the menu's buttons.
  void StartGameRun() {
    LoadToMenu();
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

  managerdata& profile() const { return *managerdata::manager; }
  // What the label shows, or will once its shaper hands the words over.
  std::string TextOf(const char* name) const {
    const GameObject& object = Obj(name);
    if (const ArabicShaper* shaper = object.GetComponent<ArabicShaper>()) return shaper->text;
    return object.GetComponent<Label>()->text;
  }
  float Countdown() const { return flow().timerforkey->value(); }

  LocalRewardedVideo* ads;
};

}  // namespace lr::test
