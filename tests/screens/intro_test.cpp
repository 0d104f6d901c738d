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

// The base constructor stores hd as 1 and this one then deletes it, both before any scene is
// loaded, so the scene comes up as on a device where no run has ended.
class Tutorial : public FlowWorld {
 protected:
  Tutorial() { FirstRunOnThisDevice(); }
  // The runner put at a depth, and a frame for the hints to see it.
  void At(float z) {
    Playermuving::player->transform().SetPosition({0.0f, 0.8f, z});
    Frames(1);
  }
  float HintX() const { return Obj("stylemuving").transform().position().x; }
  // Dereferenced unchecked, so call it only once the scene is loaded, as after StartRun.
  howtoplay& hints() const { return *howtoplay::Howtoplay; }
};

TEST_F(Tutorial, OnlyADevicesFirstRunShowsIt) {
  StartRun();
  EXPECT_TRUE(Shown("UIHowToPlay")) << "no run has ended on this device";
  store->SetInt("hd", 1);  // as the first death stores it
  // The scene is loaded again in the same world, so the hints start over while the store still
  // holds the hd written above.
  LoadToMenu();
  Click("play");
  Seconds(1.5f);
  EXPECT_FALSE(Shown("UIHowToPlay"));
}

// Each hint holds the game still until its swipe; the other swipes do nothing meanwhile.
TEST_F(Tutorial, EachHintHoldsTheGameUntilItsSwipeThenTheRunGoesOn) {
  using Hinted = SwipeControls::SwipeDirection;
  // The same move in two enumerations: `hinted` is what the game waits for, `swipe` what the
  // pointer script draws, so Jump pairs with Up and Duck with Down. `depth` is a lower bound on
  // the runner's z when the hint appears.
  struct Case {
    Hinted hinted;
    SwipeDirection swipe, wrong;
    const char* words;
    float depth;
  };
  // All four play out in one run, so they must stay in order of depth. Each wrong swipe is the
  // right one of the next case, and the last wraps round to Right.
  const Case cases[] = {{Hinted::Right, SwipeDirection::Right, SwipeDirection::Left, "howtoplayright", 7.89f},
                        {Hinted::Left, SwipeDirection::Left, SwipeDirection::Up, "howtoplayleft", 28.0f},
                        {Hinted::Jump, SwipeDirection::Up, SwipeDirection::Down, "howtoplayup", 40.0f},
                        {Hinted::Duck, SwipeDirection::Down, SwipeDirection::Right, "howtoplaydown", 55.0f}};
  StartRun();
  // The fixture's constructor cleared this flag, so finding it true shows that it was set since.
  ASSERT_TRUE(Makesupway::isnewgame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // The frame limit makes a hint that never comes fail at the next assertion instead of hanging
    // the test.
    for (int frame = 0; frame < 1200 && hints().waitingfor == Hinted::Null; ++frame) Frames(1);
    ASSERT_EQ(hints().waitingfor, c.hinted);
    // The run must still be on, so that the zero time scale below means a hold and not a run that
    // has ended.
    ASSERT_TRUE(Playermuving::isplay);
    EXPECT_GT(Playermuving::player->transform().position().z, c.depth);
    EXPECT_TRUE(Shown(c.words));
    EXPECT_EQ(TimeScale(), 0.0f);
    const Vec3 at = Playermuving::player->transform().position();
    const float hand = Obj("stylemuving").transform().position().y;
    EXPECT_GT(hand, static_cast<float>(screen.height) * 0.45f) << "the hand sweeps above the guard";
    // GameSeconds would never return here: it waits for game time, which does not advance at a
    // time scale of zero.
    Seconds(3.0f);
    EXPECT_EQ(Playermuving::player->transform().position(), at) << "the game stands still";
    Script(SwipeTrack(c.wrong, screen));
    Frames(8);
    EXPECT_EQ(hints().waitingfor, c.hinted) << "another swipe does not do";
    EXPECT_EQ(Playermuving::player->transform().position(), at);
    Script(SwipeTrack(c.swipe, screen));
    Frames(8);
    EXPECT_EQ(hints().waitingfor, Hinted::Null);
    EXPECT_FALSE(Shown(c.words));
    EXPECT_GT(TimeScale(), 0.0f) << "the run goes on";
  }
  EXPECT_FALSE(Shown("UIHowToPlay")) << "the last hint put the overlay away";
  EXPECT_FLOAT_EQ(TimeScale(), 0.8f);
}

TEST_F(Tutorial, APauseDuringAHintDoesNotLetTheGameRunOn) {
  StartRun();
  for (int frame = 0; frame < 1200 && hints().waitingfor == SwipeControls::SwipeDirection::Null; ++frame) Frames(1);
  ASSERT_NE(hints().waitingfor, SwipeControls::SwipeDirection::Null);
  Click("pause");
  Click("Resume");
  // Long enough for the countdown after Resume to finish, so a countdown that restored the time
  // scale regardless of the hint would be caught.
  Seconds(4.0f);
  EXPECT_EQ(TimeScale(), 0.0f) << "still held after the countdown";
  EXPECT_NE(hints().waitingfor, SwipeControls::SwipeDirection::Null);
}

TEST_F(Tutorial, ItHidesAsSoonAsTheRunEndsAndLetsGoOfTheGame) {
  StartRun();
  ASSERT_TRUE(Shown("UIHowToPlay"));
  for (int frame = 0; frame < 1200 && hints().waitingfor == SwipeControls::SwipeDirection::Null; ++frame) Frames(1);
  ASSERT_EQ(TimeScale(), 0.0f);
  // The flag is cleared by hand because a runner held at time scale zero cannot reach an obstacle
  // to end the run.
  Playermuving::isplay = false;
  Frames(1);
  EXPECT_FALSE(Shown("UIHowToPlay"));
  EXPECT_GT(TimeScale(), 0.0f);
  EXPECT_EQ(hints().swipes->only, SwipeControls::SwipeDirection::Null) << "every swipe acts again";
}

// Keeps the stored hd of the base fixture, so no hint holds the game in these tests.
class Title : public FlowWorld {};

TEST_F(Title, ItsLettersDropOntoTheTitlesLineInItsPlaceLeaveAndTheTitleGoes) {
  LoadToTitle();
  GameObject& letters = Obj("load");
  GameObject& words = Obj("titletext");
  ASSERT_GT(letters.childCount(), 1);
  // Compares centres of the drawn rects, since a transform's position need not be the middle of
  // its widget.
  const auto middle = [](const GameObject& o) {
    const UiRect r = o.GetComponent<Widget>()->screenRect();
    return (r.min.y + r.max.y) * 0.5f;
  };
  // Measured before the wait, while the words still stand; they are inactive once the letters have
  // landed.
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
  // Now about 2.5 game seconds after the title was reached, with the letters leaving; the next
  // wait makes it about 4, when the exit is over.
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
  // Hidden first, so that finding it active later proves the switch did it.
  buy.SetActive(false);
  GameObject& scenery = world->CreateObject("menuscenery");
  menus.MEnubuy = &buy;
  // The scene's real menu panel, which is why the menu had to be loaded first; the buy menu and
  // the scenery are plain objects made here.
  menus.thismenu = flow().panelmain;
  menus.map = &scenery;
  // These two only fill the first places under the holder, so the camera, created after them,
  // becomes its third child. Another order would leave the switch without its camera.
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

  // Must undo each change checked above, from the panels and scenery to the projection and the
  // character's animator.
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
