// The game's flow from loading to a run: the loading bar and the title, the menu and its
// counters, the start of a run, the in-run display with its speed-ups, the restart in
// place, home and back to the menu.

#include <vector>

#include "tests/screens/flow_world.h"
#include "track/ShipMuvinginItro.h"

namespace lr::test {
namespace {

using FlowTest = FlowWorld;

// What the loading screen shows at the end of each frame.
struct LoadingProbe final : Component {
  struct Seen {
    float fill;
    bool loading;
    bool title;
  };
  std::vector<Seen> frames;
  void OnFrame() override {
    const UImanager* flow = UImanager::uimanager.get();
    if (flow) frames.push_back({flow->Filler->fillAmount, flow->paneloading->activeSelf(), flow->Main->activeSelf()});
  }
};

TEST_F(FlowTest, TheLoadingBarRunsFiveSecondsEndsAt99AndTheTitleComesWithItsLastStep) {
  LoadGame();
  EXPECT_TRUE(Shown("paneloading"));
  EXPECT_FALSE(Shown("Main"));
  EXPECT_FALSE(Shown("panelmain")) << "the menu waits under the loading screen";
  EXPECT_FLOAT_EQ(flow().Filler->fillAmount, 0.0f);
  LoadingProbe& probe = world->CreateObject("probe").AddComponent<LoadingProbe>();

  Seconds(4.8f);
  EXPECT_TRUE(Shown("paneloading"));
  EXPECT_FALSE(Shown("Main"));
  Seconds(2.0f);
  EXPECT_FALSE(Shown("paneloading"));
  EXPECT_TRUE(Shown("Main"));
  EXPECT_FLOAT_EQ(flow().Filler->fillAmount, 0.99f) << "the bar stops short of full";

  // The probe sees each frame's state before that frame's sequences resume.
  std::vector<float> fills;
  for (const LoadingProbe::Seen& seen : probe.frames)
    if (fills.empty() || fills.back() != seen.fill) fills.push_back(seen.fill);
  ASSERT_FALSE(fills.empty());
  EXPECT_FLOAT_EQ(fills.back(), 0.99f);
  for (const LoadingProbe::Seen& seen : probe.frames)
    EXPECT_EQ(seen.title, seen.fill == 0.99f) << "the title comes exactly with the bar's last step at " << seen.fill;
  for (const LoadingProbe::Seen& seen : probe.frames) EXPECT_NE(seen.loading, seen.title);
}

TEST_F(FlowTest, PlayOnTheTitleOpensTheMenuWithTheProfilesCounters) {
  LoadGame();
  store->SetInt("coin", 1250);
  store->SetInt("key", 3);
  store->SetInt("van", 2);
  Seconds(5.3f);
  EXPECT_FALSE(Source("backgroud").isPlaying()) << "silent until Play";
  EXPECT_FALSE(Clickable("play"));

  Click("Play_Btn");
  EXPECT_FALSE(Shown("Main"));
  EXPECT_TRUE(Shown("panelmain"));
  EXPECT_EQ(TextOf("showcoin"), "1250");
  EXPECT_EQ(TextOf("showkey"), "3");
  EXPECT_EQ(TextOf("showvan"), "2");
  EXPECT_EQ(TextOf("showvan1"), "2");
  EXPECT_TRUE(Source("backgroud").isPlaying()) << "the music starts with Play while sound is on";
  EXPECT_TRUE(flow().amin && flow().amin->enabled()) << "the camera rig's animation is on";
  EXPECT_TRUE(Clickable("play"));
  EXPECT_TRUE(Clickable("cliconthesetting"));
}

TEST_F(FlowTest, TheMenuShowsTheBestScoreAndTheTotalOnlyOnceThereIsOne) {
  LoadToMenu();
  EXPECT_EQ(TextOf("ShowHighscor3D"), "High score") << "a fresh load counts its best from 0";
  EXPECT_EQ(TextOf("Main_High_Score"), "0");
  EXPECT_EQ(TextOf("Tota_Coins"), "0");
}

TEST_F(FlowTest, TheStoredBestScoreIsShownAndOnlyARunPastItIsARecord) {
  store->SetInt("coinmuving", 4200);
  LoadToMenu();
  EXPECT_EQ(TextOf("Main_High_Score"), "4200") << "loading the game keeps the record";
  EXPECT_EQ(TextOf("ShowHighscor3D"), "4200");

  Click("play");
  Seconds(1.5f);
  ASSERT_TRUE(Playermuving::isplay);
  EXPECT_EQ(std::stoi(TextOf("gettex")), 4200 - UImanager::coinmuving) << "the points to the best count from it";
  flow().Lost();
  EXPECT_FALSE(flow().showthenewsocore) << "a short run beats no record";
  EXPECT_EQ(store->GetInt("coinmuving"), 4200);
}

TEST_F(FlowTest, TheRunButtonStartsTheRunWithTheChaserAndTheRigsStart) {
  LoadToMenu();
  ASSERT_TRUE(Shown("CSSidie"));
  Click("play");
  EXPECT_FALSE(Shown("CSSidie")) << "the menu's guard leaves as the run's guard runs in";
  EXPECT_TRUE(Obj("Shipmuvingright").GetComponent<ShipMuvinginItro>()->enabled()) << "the waiting train sets off";
  EXPECT_TRUE(Shown("panelcoin"));
  EXPECT_FALSE(Shown("panelmain"));
  EXPECT_FALSE(Playermuving::isplay) << "the start sequence takes 0.8 s";
  EXPECT_TRUE(Source("police").isPlaying());
  Seconds(0.4f);
  EXPECT_TRUE(flow().amin->GetBool("play"));
  // Put at 10 at 0.3 s, the guard's run-in has closed in from there since.
  EXPECT_LT(folow::distance, 10.0f);
  EXPECT_GT(folow::distance, 7.0f);

  Seconds(0.5f);
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_FALSE(Shown("play"));
  EXPECT_EQ(emty::die, 1);
  EXPECT_TRUE(emty::isactac);
  Seconds(1.5f);
  // The rig's start animation has made the run start (a device's first run is slower still:
  // the console's first-run test sees it).
  EXPECT_FLOAT_EQ(TimeScale(), 0.8f);
  EXPECT_EQ(UImanager::coinforuplv, 1000);
  EXPECT_FLOAT_EQ(Playermuving::speedmuving, 16.0f);
  EXPECT_GT(at().z, 5.0f) << "the runner is on its way";
}

TEST_F(FlowTest, ALaterRunStartsAtTheUsualTimeScale) {
  store->SetInt("hd", 1);
  StartRun();
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(TimeScale(), 0.8f);
}

TEST_F(FlowTest, TheInRunDisplayShowsScoreCoinsAndThePointsToTheBest) {
  StartRun();
  UImanager::coin = 7;
  Frames(1);
  EXPECT_EQ(std::stoi(TextOf("cointxt")), UImanager::coinmuving);  // zero-padded in a run
  EXPECT_GT(UImanager::coinmuving, 0);
  EXPECT_EQ(std::stoi(TextOf("coinmain")), 7);
  EXPECT_EQ(TextOf("gettex"), "000") << "no best score to beat";

  store->SetInt("coinmuving", 100000);
  Frames(1);
  EXPECT_EQ(TextOf("gettex"), std::to_string(100000 - UImanager::coinmuving));
  runner().savethetranformcheckformuvingvoin = at().z;  // the score holds at 0 from here
  Playermuving::speedmuving = 0.0f;
  store->SetInt("coinmuving", 1);
  Frames(2);
  EXPECT_EQ(UImanager::coinmuving, 0);
  EXPECT_EQ(TextOf("gettex"), "1") << "one point to the best";
}

// Far from where the score counts from, every frame's score is past any threshold.
TEST_F(FlowTest, SpeedUpsComeOneAFrameAtDoublingScoresAndStopAbove1Point1) {
  store->SetInt("hd", 1);
  StartRun();
  ASSERT_TRUE(Playermuving::isplay);
  ASSERT_FLOAT_EQ(TimeScale(), 0.8f) << "the rig's start has been made";
  ASSERT_EQ(UImanager::coinforuplv, 1000);
  runner().savethetranformcheckformuvingvoin = at().z - 1.0e6f;
  const float expected[] = {0.85f, 0.9f, 0.95f, 1.0f, 1.05f, 1.1f, 1.15f};
  int threshold = 1000;
  for (const float scale : expected) {
    Frames(1);
    threshold *= 2;
    EXPECT_NEAR(TimeScale(), scale, 1e-5f);
    EXPECT_EQ(UImanager::coinforuplv, threshold);
  }
  Frames(30);
  EXPECT_NEAR(TimeScale(), 1.15f, 1e-5f) << "no speed-up once the time scale is above 1.1";
  EXPECT_EQ(UImanager::coinforuplv, 128000);
}

TEST_F(FlowTest, AScoreAtTheThresholdIsNoSpeedUpAndNoneComesWhileNotPlaying) {
  store->SetInt("hd", 1);
  StartRun();
  ASSERT_FLOAT_EQ(TimeScale(), 0.8f);
  Playermuving::speedmuving = 0.0f;  // the score stays where it is put
  UImanager::coinforuplv = 1 << 30;
  Frames(2);
  UImanager::coinforuplv = UImanager::coinmuving;
  Frames(3);
  EXPECT_FLOAT_EQ(TimeScale(), 0.8f);
  UImanager::coinforuplv = UImanager::coinmuving - 1;
  Frames(1);
  EXPECT_NEAR(TimeScale(), 0.85f, 1e-6f);

  Playermuving::isplay = false;
  UImanager::coinforuplv = 1;
  Frames(5);
  EXPECT_NEAR(TimeScale(), 0.85f, 1e-6f);
  EXPECT_EQ(UImanager::coinforuplv, 1);
}

TEST_F(FlowTest, WithoutHeadstartsTheButtonNeverShows) {
  LoadToMenu();
  Click("play");
  for (int i = 0; i < 8; ++i) {
    Seconds(0.5f);
    EXPECT_FALSE(Shown("ClicOnFly"));
  }
}

TEST_F(FlowTest, AHeadstartButtonComesDisabledIsUsable2sLaterAndGoes3sAfter) {
  store->SetInt("fly", 2);
  store->SetInt("hd", 1);  // past the first run's tutorial road
  LoadToMenu();
  // A clear road: a crash would open the revive offer over the button.
  Makesupway::makemap->Enable();
  Click("play");
  GameSeconds(0.85);
  EXPECT_TRUE(Shown("ClicOnFly"));
  EXPECT_FALSE(Clickable("ClicOnFly"));
  EXPECT_EQ(TextOf("CountItemFly"), "2");
  GameSeconds(1.85);
  EXPECT_FALSE(Clickable("ClicOnFly"));
  GameSeconds(0.2);
  EXPECT_TRUE(Clickable("ClicOnFly"));
  GameSeconds(2.8);
  EXPECT_TRUE(Shown("ClicOnFly"));
  GameSeconds(0.2);
  EXPECT_FALSE(Shown("ClicOnFly"));
}

TEST_F(FlowTest, AHeadstartPressLaunchesALongFlightOnceASecondAndNeverBelowNone) {
  store->SetInt("fly", 2);
  store->SetInt("hd", 1);
  LoadToMenu();
  Makesupway::makemap->Enable();
  Click("play");
  GameSeconds(3.0);  // usable from 2 s after the start
  ASSERT_TRUE(Clickable("ClicOnFly"));
  Click("ClicOnFly");
  EXPECT_EQ(store->GetInt("fly"), 1);
  EXPECT_EQ(TextOf("CountItemFly"), "1");
  EXPECT_TRUE(Manageritem::usingbayitembuy);
  Frames(2);
  EXPECT_TRUE(Manageritem::baylongcoin) << "the long flight is under way";
  flow().ClicOnFly();  // within the second
  EXPECT_EQ(store->GetInt("fly"), 1);

  store->SetInt("fly", 0);
  GameSeconds(1.1);
  flow().ClicOnFly();
  EXPECT_EQ(store->GetInt("fly"), 0) << "no headstart left to use";
}

// A run stopped as a death stops it, then the restart from the game-over panel. The first
// run's road leaves the middle lane clear up to its first obstacle.
TEST_F(FlowTest, RestartInPlaceRunsOnFromWhereTheRunnerStoodWithTheScoreBackAt0) {
  StartRun();
  for (int frame = 0; frame < 300 && at().z < 12.0f; ++frame) Frames(1);
  ASSERT_TRUE(Playermuving::isplay);
  Playermuving::isplay = false;
  UImanager::coin = 9;
  runner().gameObject().GetComponent<CapsuleCollider>()->SetShape(kLowShape.center, kLowShape.radius, kLowShape.height);
  const float z = at().z;
  GameSeconds(2.0);  // the revive offer and the game-over panel take longer still

  flow().playAgain();
  EXPECT_FALSE(flow().calll);
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_EQ(UImanager::coin, 0);
  EXPECT_FLOAT_EQ(Playermuving::speedmuving, 15.0f);
  EXPECT_FLOAT_EQ(TimeScale(), 0.8f) << "the rig's start";
  EXPECT_EQ(shape().height, kStandingShape.height);
  EXPECT_EQ(shape().radius, kStandingShape.radius);
  EXPECT_TRUE(Shown("pause"));
  EXPECT_LT(at().z, z) << "the rig's restart pulls the runner back";
  flow().playAgain();  // a second press before the restart is under way
  const float back = at().z;
  GameSeconds(0.45);
  EXPECT_FALSE(flow().calll);
  EXPECT_GT(at().z, back) << "and it runs on";
  GameSeconds(0.1);
  EXPECT_TRUE(flow().calll);
  EXPECT_TRUE(Playermuving::isplay);
}

TEST_F(FlowTest, HomeReloadsTheGameSceneWithItsLoadingBar) {
  StartRun();
  IkEmty::iklegth = IkEmty::iklegth1 = IKanimation::iklegth = 1.0f;
  const Ref<UImanager> before = UImanager::uimanager.get();
  flow().gotohome();
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(IkEmty::iklegth, 0.0f);
  EXPECT_EQ(IkEmty::iklegth1, 0.0f);
  EXPECT_EQ(IKanimation::iklegth, 0.0f);
  EXPECT_TRUE(Playermuving::backnowmuvingship);
  Frames(2);
  ASSERT_TRUE(UImanager::uimanager);
  EXPECT_FALSE(before) << "the old controller went with the old scene";
  EXPECT_TRUE(Shown("paneloading"));
  EXPECT_EQ(UImanager::coinmuving, 0);
  EXPECT_FALSE(Playermuving::isplay);
}

TEST_F(FlowTest, AgainGoesBackToTheMenuWithoutTheLoadingBar) {
  StartRun();
  Playermuving::isplay = false;
  UImanager::coin = 4;
  flow().Again();
  Frames(1);
  EXPECT_TRUE(Shown("panelmain"));
  EXPECT_FALSE(Shown("paneloading"));
  EXPECT_FALSE(Shown("panelcoin"));
  EXPECT_TRUE(Shown("play"));
  EXPECT_EQ(UImanager::coin, 0);
}

TEST_F(FlowTest, TheTimeSliderSetsTheTimeScaleInHundredths) {
  LoadGame();
  Slider& slider = world->CreateObject("timer").AddComponent<Slider>();
  slider.SetMaxValue(200.0f);
  slider.SetValue(150.0f);
  flow().timer = &slider;
  flow().Ontherchangetimer();
  EXPECT_FLOAT_EQ(TimeScale(), 1.5f);
}

TEST_F(FlowTest, TheFrameRateReadoutCountsRealFrames) {
  store->SetInt("showfps", 1);  // the settings' "Show FPS"
  LoadGame();
  Seconds(3.0f);
  EXPECT_EQ(TextOf("SHOW").rfind("FPS : ", 0), 0u);
  EXPECT_EQ(std::stoi(TextOf("SHOW").substr(6)), 60);
  EXPECT_EQ(world->time().targetFrameRate, 300);
}

}  // namespace
}  // namespace lr::test
