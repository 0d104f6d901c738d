// The game scene as the game loads it: the runner on its ground, between its walls.

#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/mainlv.h"
#include "tests/player/runner_world.h"

namespace lr::test {
namespace {

class MainlvTest : public RunnerWorld {
 protected:
  void LoadGame() {
    world->RegisterScene("mainlv", scenes::BuildMainlv);
    world->LoadNow("mainlv");
    Frames(2);
  }
};

TEST_F(MainlvTest, TheRunnerStandsOnTheGroundWithTheProfilesCharacter) {
  LoadGame();
  Seconds(1.0f);
  EXPECT_NEAR(at().y, 0.8f, 0.01f);
  EXPECT_EQ(runner().playermodol->name(), "Boy");
  EXPECT_TRUE(runner().playermodol->activeInHierarchy());
  EXPECT_FALSE(Obj("nvchinh").activeInHierarchy());
}

// Two changes toward the same edge from the centre: the second pushes the runner against
// the wall beyond the outer lane, and the snap puts it back on that lane.
TEST_F(MainlvTest, TwoChangesOutwardEndOnTheOuterLane) {
  LoadGame();
  Place({0.0f, 0.8f, 2.0f});  // the start pattern stands further ahead
  Playermuving::isplay = true;
  Frames(2);
  for (int swipe = 0; swipe < 2; ++swipe) runner().StartSequence(runner().Muvingleft());
  float furthest = 0.0f;
  for (int frame = 0; frame < 75; ++frame) {  // 1.25 s
    Frames(1);
    furthest = std::max(furthest, at().x);
  }
  EXPECT_GT(furthest, 2.6f);  // the second change did push outward
  EXPECT_FLOAT_EQ(at().x, 2.5f);
  EXPECT_NEAR(velocity().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace lr::test
