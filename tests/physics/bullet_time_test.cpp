// The time spent inside Bullet's own step, as benchmarks read it: per frame from the frame's
// start, and in total; the physics behaves the same whether anybody reads it or not.

#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace lr::test {
namespace {

class BulletStepTime : public PhysicsWorld, public ::testing::Test {};

TEST_F(BulletStepTime, CountsEachFramesStepsAndKeepsTheTotal) {
  Ground();
  Runner({0.0f, 1.0f, 0.0f});
  const BulletPhysics::BulletTime& timed = physics->bulletTime();
  EXPECT_EQ(timed.totalSteps, 0);
  EXPECT_EQ(timed.totalSeconds, 0.0);

  world.RunFrame(kStep);  // one whole step
  EXPECT_EQ(timed.frameSteps, 1);
  EXPECT_GT(timed.frameSeconds, 0.0);
  EXPECT_EQ(timed.totalSeconds, timed.frameSeconds);
  const double afterOne = timed.totalSeconds;

  world.RunFrame(2.5f * kStep);  // two steps, half a step left over
  EXPECT_EQ(timed.frameSteps, 2);
  EXPECT_GT(timed.frameSeconds, 0.0);
  EXPECT_DOUBLE_EQ(timed.totalSeconds, afterOne + timed.frameSeconds);

  world.RunFrame(0.25f * kStep);  // the half step left and a quarter: still no whole step
  EXPECT_EQ(timed.frameSteps, 0);
  EXPECT_EQ(timed.frameSeconds, 0.0);

  world.time().timeScale = 0.0f;  // paused: no step at all
  world.RunFrame(kStep);
  EXPECT_EQ(timed.frameSteps, 0);
  EXPECT_EQ(timed.frameSeconds, 0.0);
  EXPECT_EQ(timed.totalSteps, 3);
  EXPECT_EQ(timed.totalSteps, world.time().physicsStepCount);

  physics->StepBulletOnly(kStep);  // Bullet's step on its own counts as one more
  EXPECT_EQ(timed.totalSteps, 4);
}

}  // namespace
}  // namespace lr::test
