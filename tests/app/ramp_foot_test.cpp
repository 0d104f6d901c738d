// Found by the soak: a runner coming down from a flight onto a low train's ramp kept the slide
// the landing gave its body (gravity is off on a ramp, nothing slowed it), which held it below
// the roof's edge and then at the ramp's foot: stuck for good, the run neither going on nor
// ending.

#include <gtest/gtest.h>

#include "scenes/track/obstacles.h"
#include "tests/player/runner_world.h"

namespace lr::test {
namespace {

class RampFoot : public RunnerWorld {};

TEST_F(RampFoot, ARunnerSlidingDownARampAfterAFallStillRunsUpIt) {
  StartRun({-2.5f, 0.8f, 20.0f});
  Platform("wall", -2.5f, -0.165f, 3.0f);  // the road
  scenes::track::RegisterObstacleTemplates(*world);
  const ObjectTemplate* low = world->FindTemplate(scenes::track::kLowTrainTemplate);
  world->Instantiate(low, {-2.5f, 0.6f, 40.0f}, kIdentityRotation);  // ramp from 28 to 36
  world->Instantiate(low, {-2.5f, 0.6f, 100.0f}, kIdentityRotation);  // ramp from 88 to 96
  Seconds(1.2f);
  EXPECT_GT(at().y, 3.8f) << "run straight up the first ramp onto the roof";

  // Halfway up the second ramp, sliding down it as a fall from high up onto it left the body.
  Seconds(2.0f);
  ASSERT_LT(at().z, 88.0f);
  Place({-2.5f, 2.5f, 93.0f});
  runner().rb->SetVelocity({0.0f, -4.58f, -11.11f});
  Seconds(0.6f);
  EXPECT_GT(at().z, 97.0f) << "held at " << at().z << ", " << at().y;
  EXPECT_GT(at().y, 3.8f) << "up on the roof";
  EXPECT_TRUE(Playermuving::isplay);
}

}  // namespace
}  // namespace lr::test
