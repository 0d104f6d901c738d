#pragma once
// The game scene as the game loads it, with its interface, in a headless world: the runner's
// world (real physics, animation, pointer, SQLite profile, null sound device) with the
// interface stage added, so buttons are pressed by taps at their place on screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chaser_camera/IKanimation.h"
#include "chaser_camera/IkEmty.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "chaser_camera/folow.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "platform/ui.h"
#include "scenes/mainlv.h"
#include "scenes/screens/interface.h"
#include "screens/UImanager.h"
#include "tests/player/runner_world.h"
#include "track/Makesupway.h"

namespace lr::test {

// The runner's stages and the interface.
inline EngineStages FlowStages() {
  EngineStages stages = RunnerStages();
  stages.interface = true;
  return stages;
}

class FlowWorld : public RunnerWorld {
 protected:
  explicit FlowWorld(EngineStages stages = FlowStages(), bool drawn = false) : RunnerWorld(stages, drawn), ui(engine->ui()) {
    // Run-wide values a previous test may have left behind, back to a fresh start of the game.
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
    Makesupway::isnewgame = false;
    // Past a device's first run: its hints hold the game until their swipes. The tests of
    // that first run take the key away (`FirstRunOnThisDevice`).
    store->SetInt("hd", 1);
  }
  void FirstRunOnThisDevice() { store->DeleteKey("hd"); }

  // Loads the game scene; the interface is added when the scene's builder has none yet.
  void LoadGame() {
    if (world->SceneIndexOf("mainlv") < 0)
      world->RegisterScene("mainlv", [](World& w) {
        scenes::BuildMainlv(w);
        if (!w.FindIncludingHidden("UImanager")) scenes::screens::BuildInterface(w);
      });
    world->time().timeScale = 1.0f;  // as the game starts, or comes home
    world->LoadNow("mainlv");
    Frames(1);
  }
  // Past the loading bar, on the title.
  void LoadToTitle() {
    LoadGame();
    Seconds(5.3f);
  }
  // On the menu, from the title's Play.
  void LoadToMenu() {
    LoadToTitle();
    Click("Play_Btn");
  }
  // A run going at full speed, from the menu's run button.
  void StartRun() {
    LoadToMenu();
    Click("play");
    Seconds(1.5f);
  }

  // A tap at the button's place on screen, and the frames for it to land.
  void Click(const char* name) {
    const ClickTarget target = FindClickTarget(*world, screen, name);
    ASSERT_EQ(target.status, ClickStatus::Ok) << target.error;
    Script(TapTrack(target.centre));
    Frames(2);
  }
  // Frames until `seconds` of game time have passed: timed sequences wait in game time.
  void GameSeconds(double seconds) {
    const double until = world->time().time + seconds;
    while (world->time().time < until) Frames(1);
  }
  bool Clickable(const char* name) { return FindClickTarget(*world, screen, name).status == ClickStatus::Ok; }

  UImanager& flow() const { return *UImanager::uimanager; }
  bool Shown(const char* name) const { return Obj(name).activeInHierarchy(); }
  const std::string& TextOf(const char* name) const { return Obj(name).GetComponent<Label>()->text; }
  // What the label will show once its shaper has handed it over.
  const std::string& WordsOf(const char* name) const { return Obj(name).GetComponent<ArabicShaper>()->text; }
  AudioSource& Source(const char* name) const { return *Obj(name).GetComponent<AudioSource>(); }
  float TimeScale() const { return world->time().timeScale; }

  UiSystem* ui;
};

}  // namespace lr::test
