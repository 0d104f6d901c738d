// A whole run through the game's own components on the real game scene: the start from the
// menu, coins picked up, a stumble that brings the guard close, a crash, the run's end and
// the restart in place.

#include <gtest/gtest.h>

#include "scenes/track/coins.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

using WholeRun = FlowWorld;

TEST_F(WholeRun, StartCoinsStumbleCrashAndTheRestart) {
  store->SetInt("hd", 1);  // past the first run's tutorial road
  LoadToMenu();
  Makesupway::makemap->Enable();  // the patterns away: the run meets only what is set below
  Click("play");
  GameSeconds(1.5);
  ASSERT_TRUE(Playermuving::isplay);
  EXPECT_TRUE(Shown("pause"));

  // Three coins in the runner's lane.
  const float start = at().z;
  for (int i = 0; i < 3; ++i)
    world->Instantiate(world->FindTemplate(scenes::track::kCoinTemplate), {0.0f, 0.8f, start + 12.0f + 2.0f * i},
                       kIdentityRotation, nullptr);
  GameSeconds(1.5);
  EXPECT_EQ(UImanager::coin, 3);
  EXPECT_EQ(std::stoi(TextOf("coinmain")), 3);

  // Once the guard has dropped back, a side bump brings him close again.
  GameSeconds(6.0);
  ASSERT_TRUE(Playermuving::isplay);
  ASSERT_EQ(emty::die, 0) << "the guard has dropped back";
  Box("ship", {1.9f, 1.5f, at().z + 20.0f}, {0.6f, 3.0f, 60.0f});
  runner().StartSequence(runner().Muvingleft());
  GameSeconds(0.5);
  EXPECT_EQ(emty::die, 1) << "a stumble: the guard is close";
  EXPECT_NEAR(at().x, 0.0f, 1e-3f) << "back on the lane it came from";
  EXPECT_TRUE(Playermuving::isplay);

  // A front ahead in the lane: the crash ends the run and opens the revive offer.
  const int score = UImanager::coinmuving;
  EXPECT_GT(score, 0);
  Box("die", {0.0f, 1.5f, at().z + 12.0f}, {2.0f, 3.0f, 1.0f});
  GameSeconds(1.5);
  EXPECT_FALSE(Playermuving::isplay);
  EXPECT_GE(store->GetInt("coinmuving"), score) << "the best score is kept";
  const int runCoins = UImanager::coin;  // ours and those the road laid
  EXPECT_GE(runCoins, 3);
  EXPECT_EQ(store->GetInt("coin"), runCoins) << "the run's coins are credited";

  // The offer runs out, the run's end follows, and the restart runs on from where it stood.
  GameSeconds(12.0);
  const float stood = at().z;
  flow().playAgain();
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_EQ(UImanager::coin, 0);
  GameSeconds(2.0);
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_GT(at().z, stood - 10.0f) << "in place, not back at the start";
  EXPECT_EQ(store->GetInt("coin"), runCoins) << "nothing credited twice";
}

}  // namespace
}  // namespace lr::test
