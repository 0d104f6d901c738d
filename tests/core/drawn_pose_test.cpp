// Drawing between physics steps: an object moved in the steps is drawn at even steps a frame
// at any frame rate, while everything read by logic keeps the physics state.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/drawn_pose.h"
#include "platform/time.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

// Moves its object one unit along z each physics step, or once to `jumpTo`.
class StepMover final : public Component {
 public:
  std::optional<float> jumpTo;
  void OnPhysicsStep() override {
    if (jumpTo) {
      transform().SetPosition({0.0f, 0.0f, *jumpTo});
      jumpTo.reset();
    } else {
      transform().Translate({0.0f, 0.0f, 1.0f}, Space::World);
    }
  }
};

float DrawnZ(const GameObject& object) { return DrawnLocalToWorld(object)[3].z; }

class DrawnPoses : public WorldTest, public ::testing::Test {
 protected:
  GameObject& Mover(bool interpolated) {
    GameObject& o = world.CreateObject("mover");
    o.AddComponent<StepMover>();
    o.SetInterpolated(interpolated);
    return o;
  }
  // Each frame's step of the drawn z over `frames` frames of 1/fps.
  std::vector<float> DrawnSteps(const GameObject& o, float fps, int frames) {
    std::vector<float> steps;
    float last = DrawnZ(o);
    for (int i = 0; i < frames; ++i) {
      world.RunFrame(1.0f / fps);
      const float z = DrawnZ(o);
      steps.push_back(z - last);
      last = z;
    }
    return steps;
  }
};

TEST_F(DrawnPoses, AStepMovedObjectIsDrawnAtEvenStepsAtAnyFrameRate) {
  for (const float fps : {60.0f, 144.0f, 30.0f}) {
    SCOPED_TRACE(fps);
    GameObject& plain = Mover(false);
    GameObject& smooth = Mover(true);
    world.RunFrame(0.05f);  // both under way
    const std::vector<float> plainSteps = DrawnSteps(plain, fps, 12);
    const std::vector<float> steps = DrawnSteps(smooth, fps, 120);
    const float expected = 50.0f / fps;  // physics runs at 50 steps a second, a unit each
    for (const float s : steps) EXPECT_NEAR(s, expected, 1e-3f);
    // Without interpolation the same motion comes in whole units, and some frames none.
    for (const float s : plainSteps) EXPECT_TRUE(s == 0.0f || s == 1.0f || s == 2.0f) << s;
    if (fps > 50.0f) {
      EXPECT_NE(std::count(plainSteps.begin(), plainSteps.end(), 0.0f), 0);
    }
    world.Destroy(&plain);
    world.Destroy(&smooth);
    Frames(1);
  }
}

TEST_F(DrawnPoses, LogicReadsThePhysicsStateAndTheDrawnPoseTrailsItByLessThanAStep) {
  GameObject& o = Mover(true);
  world.RunFrame(0.02f);  // the first step: from here a pose before it is known
  for (int i = 0; i < 40; ++i) {
    world.RunFrame(1.0f / 60.0f);
    const float physics = o.transform().position().z;
    EXPECT_EQ(physics, static_cast<float>(world.time().physicsStepCount));
    const float drawn = DrawnZ(o);
    EXPECT_LE(drawn, physics);
    EXPECT_GE(drawn, physics - 1.0f);
    EXPECT_NEAR(drawn, physics - 1.0f + StepFraction(world), 1e-4f);
  }
}

TEST_F(DrawnPoses, ChildrenAreDrawnWithTheirInterpolatedParent) {
  GameObject& o = Mover(true);
  GameObject& model = world.CreateObject("model", &o);
  model.transform().SetLocalPosition({0.0f, 2.0f, 0.5f});
  GameObject& grandchild = world.CreateObject("hand", &model);
  grandchild.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  for (int i = 0; i < 10; ++i) {
    world.RunFrame(1.0f / 60.0f);
    const Vec3 parent(DrawnLocalToWorld(o)[3]);
    const Vec3 hand(DrawnLocalToWorld(grandchild)[3]);
    EXPECT_NEAR(hand.x - parent.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hand.y - parent.y, 2.0f, 1e-4f);
    EXPECT_NEAR(hand.z - parent.z, 0.5f, 1e-4f);
  }
}

TEST_F(DrawnPoses, ATeleportIsDrawnAtOnceAndAStillObjectWhereItStands) {
  GameObject& o = Mover(true);
  Frames(5);
  // A jump far past a step's travel in one step, as a restart puts the runner back.
  o.GetComponent<StepMover>()->jumpTo = -100.0f;
  world.RunFrame(0.03f);
  EXPECT_EQ(o.transform().position().z, -100.0f);
  EXPECT_EQ(DrawnZ(o), -100.0f);

  GameObject& still = world.CreateObject("still");
  still.SetInterpolated(true);
  still.transform().SetPosition({3.0f, 0.0f, 7.0f});
  Frames(3);
  EXPECT_EQ(Vec3(DrawnLocalToWorld(still)[3]), Vec3(3.0f, 0.0f, 7.0f));
}

TEST_F(DrawnPoses, AFrozenClockHoldsTheDrawnPose) {
  GameObject& o = Mover(true);
  Frames(7);
  const float before = DrawnZ(o);
  world.time().timeScale = 0.0f;
  Frames(20);
  EXPECT_EQ(DrawnZ(o), before);
}

TEST_F(DrawnPoses, SwitchingInterpolationOffDrawsThePhysicsState) {
  GameObject& o = Mover(true);
  Frames(7);
  ASSERT_NE(DrawnZ(o), o.transform().position().z);
  o.SetInterpolated(false);
  EXPECT_EQ(DrawnZ(o), o.transform().position().z);
  o.SetInterpolated(true);  // back on: no stale pose from before
  EXPECT_EQ(DrawnZ(o), o.transform().position().z);
}

}  // namespace
}  // namespace lr::test
