// Around the runs: the first run's swipe hints, the title's flying letters and the menu's
// switch to the buy menu.

#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "screens/Showandhide.h"
#include "screens/howtoplay.h"
#include "screens/openitrotxt.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

class Tutorial : public FlowWorld {
 protected:
  // The runner put at a depth, and a frame for the hints to see it.
  void At(float z) {
    Playermuving::player->transform().SetPosition({0.0f, 0.8f, z});
    Frames(1);
  }
  float HintX() const { return Obj("stylemuving").transform().position().x; }
  howtoplay& hints() const { return *howtoplay::Howtoplay; }
};

TEST_F(Tutorial, OnlyADevicesFirstRunShowsIt) {
  StartRun();
  EXPECT_TRUE(Shown("UIHowToPlay")) << "no run has ended on this device";
  store->SetInt("hd", 1);  // as the first death stores it
  LoadToMenu();
  Click("play");
  Seconds(1.5f);
  EXPECT_FALSE(Shown("UIHowToPlay"));
}

TEST_F(Tutorial, TheRightHintStartsPastItsDepthAndGivesWayToTheLeftOne) {
  StartRun();
  ASSERT_TRUE(Makesupway::isnewgame);
  ASSERT_TRUE(Shown("UIHowToPlay"));
  Playermuving::speedmuving = 0.0f;  // the test moves the runner
  At(7.0f);
  EXPECT_TRUE(hints().rightbol) << "not yet";
  At(8.0f);
  EXPECT_FALSE(hints().rightbol);
  Frames(10);
  const float right = HintX();
  EXPECT_GT(right, 100.0f) << "sweeping right from the left edge";
  At(29.0f);
  EXPECT_FALSE(hints().Leftbol);
  Frames(10);
  const float left = HintX();
  EXPECT_LT(left, static_cast<float>(screen.width) - 100.0f) << "sweeping left from the right edge";
  Frames(10);
  EXPECT_LT(HintX(), left) << "only the left hint moves it now";
  EXPECT_EQ(Obj("img").transform().localEulerAngles().z, 180.0f);
}

TEST_F(Tutorial, TheDownHintsEndSetsTheSpeedAndHidesIt) {
  StartRun();
  Playermuving::speedmuving = 0.0f;
  At(56.0f);
  EXPECT_FALSE(hints().downbol);
  EXPECT_TRUE(Shown("UIHowToPlay"));
  GameSeconds(0.05);
  for (int frame = 0; frame < 200 && Shown("UIHowToPlay"); ++frame) Frames(1);
  EXPECT_FALSE(Shown("UIHowToPlay"));
  EXPECT_FLOAT_EQ(TimeScale(), 0.8f);
}

TEST_F(Tutorial, ItHidesAsSoonAsTheRunEnds) {
  StartRun();
  ASSERT_TRUE(Shown("UIHowToPlay"));
  Playermuving::isplay = false;
  Frames(1);
  EXPECT_FALSE(Shown("UIHowToPlay"));
}

class Title : public FlowWorld {};

TEST_F(Title, ItsLettersDropOntoTheTitlesLineInItsPlaceLeaveAndTheTitleGoes) {
  LoadToTitle();
  GameObject& letters = Obj("load");
  GameObject& words = Obj("titletext");
  ASSERT_GT(letters.childCount(), 1);
  const auto middle = [](const GameObject& o) {
    const UiRect r = o.GetComponent<Widget>()->screenRect();
    return (r.min.y + r.max.y) * 0.5f;
  };
  const float line = middle(words);
  GameSeconds(1.5);  // the animation's start and every letter's flight
  EXPECT_FALSE(words.activeInHierarchy()) << "one copy of the title at a time";
  const GameObject& play = Obj("Play_Btn");
  for (int i = 0; i < letters.childCount(); ++i) {
    const float y = middle(*letters.child(i));
    EXPECT_NEAR(y, line, 0.5f) << i;
    EXPECT_GT(y, play.transform().position().y) << "above the Play button, never across it";
  }
  const float firstX = letters.child(0)->transform().position().x;
  GameSeconds(1.0);
  EXPECT_LT(letters.child(0)->transform().position().x, firstX) << "on their way out to the left";
  EXPECT_TRUE(Shown("openitrotxt"));
  GameSeconds(1.5);
  EXPECT_FALSE(Shown("openitrotxt")) << "the title's exit hid it";
  EXPECT_TRUE(words.activeInHierarchy()) << "the title's own words stand again";
  EXPECT_TRUE(Shown("Main")) << "the title layer itself stays for its Play button";
}

TEST_F(Title, TheMenuSwitchesToTheBuyMenuAndBack) {
  LoadToMenu();
  GameObject& holder = world->CreateObject("menuswitch");
  Showandhide& menus = holder.AddComponent<Showandhide>();
  GameObject& buy = world->CreateObject("MEnubuy");
  buy.SetActive(false);
  GameObject& scenery = world->CreateObject("menuscenery");
  menus.MEnubuy = &buy;
  menus.thismenu = flow().panelmain;
  menus.map = &scenery;
  for (const char* name : {"first", "second"}) world->CreateObject(name, &holder);
  Camera& view = world->CreateObject("menucamera", &holder).AddComponent<Camera>();
  Animator* model = Playermuving::player->playermodol->GetComponent<Animator>();
  ASSERT_TRUE(model);

  menus.backcameratobehigh();
  EXPECT_TRUE(buy.activeSelf());
  EXPECT_FALSE(Shown("panelmain"));
  EXPECT_FALSE(scenery.activeSelf());
  EXPECT_TRUE(view.orthographic) << "the camera found as the third child";
  EXPECT_FLOAT_EQ(view.farClipPlane, 1.81f);
  EXPECT_FALSE(model->enabled()) << "the character stands still in its menu pose";

  menus.gotothemain();
  EXPECT_FALSE(buy.activeSelf());
  EXPECT_TRUE(Shown("panelmain"));
  EXPECT_TRUE(scenery.activeSelf());
  EXPECT_FALSE(view.orthographic);
  EXPECT_FLOAT_EQ(view.farClipPlane, 100.0f);
  EXPECT_TRUE(Playermuving::player->playermodol->GetComponent<Animator>()->enabled());
}

}  // namespace
}  // namespace lr::test
