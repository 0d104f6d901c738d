// Hand positioning: a weighted two-bone reach on top of the clip's pose.

#include <gtest/gtest.h>

#include "tests/anim/anim_fixture.h"

namespace lr::test {
namespace {

// A chaser-like model: shoulder at (0.3, 1.5, 0), upper arm and forearm 0.5 long, hanging
// down, with a clip that swings the upper arm a little so the pose is the clip's own.
class Hands : public AnimWorld, public ::testing::Test {
 protected:
  Hands() {
    model = &world.CreateObject("police");
    GameObject& body = world.CreateObject("body", model);
    upper = &world.CreateObject("armL", &body);
    upper->transform().SetLocalPosition(Vec3{0.3f, 1.5f, 0.0f});
    fore = &world.CreateObject("foreL", upper);
    fore->transform().SetLocalPosition(Vec3{0.0f, -0.5f, 0.0f});
    hand = &world.CreateObject("handL", fore);
    hand->transform().SetLocalPosition(Vec3{0.0f, -0.5f, 0.0f});
    AnimationClip swing("run", 1.0f, true);
    swing.AddEulerKey("body/armL", 0.0f, Vec3{10.0f, 0.0f, 0.0f})
        .AddEulerKey("body/armL", 0.5f, Vec3{-10.0f, 0.0f, 0.0f})
        .AddEulerKey("body/armL", 1.0f, Vec3{10.0f, 0.0f, 0.0f});
    animator = &model->AddComponent<Animator>(OneState(std::move(swing)));
    animator->SetArm(Hand::Left, ArmRig{"body/armL", "body/armL/foreL", "body/armL/foreL/handL"});
  }

  // Where the clip alone puts the hand at the present clip time (a twin without hands).
  Vec3 ClipHand() {
    const float t = animator->normalizedTime();
    const AnimationClip* clip = animator->controller()->layers()[0].states[0].clip.get();
    const Quat q = SampleKeys(clip->FindTrack("body/armL")->rotation, clip->ClipTime(t * clip->length()));
    return model->transform().TransformPoint(Vec3{0.3f, 1.5f, 0.0f} + q * Vec3{0.0f, -1.0f, 0.0f});
  }

  GameObject* model = nullptr;
  GameObject* upper = nullptr;
  GameObject* fore = nullptr;
  GameObject* hand = nullptr;
  Animator* animator = nullptr;
};

TEST_F(Hands, WeightOneBringsTheHandToAReachableGoal) {
  model->transform().SetPosition(Vec3{2.0f, 0.0f, 10.0f});
  const Vec3 goal{2.7f, 1.2f, 10.4f};  // 0.58 from the shoulder: within the arm's 1.0
  animator->SetHandGoal(Hand::Left, goal);
  animator->SetHandWeight(Hand::Left, 1.0f);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_LT(Distance(hand->transform().position(), goal), 1e-3f) << "frame " << i;
  }
  // The arm keeps its lengths.
  EXPECT_NEAR(Distance(upper->transform().position(), fore->transform().position()), 0.5f, 1e-4f);
  EXPECT_NEAR(Distance(fore->transform().position(), hand->transform().position()), 0.5f, 1e-4f);
}

TEST_F(Hands, WeightZeroLeavesTheClipPoseAndReturnsToIt) {
  const Vec3 goal{0.8f, 1.6f, 0.5f};
  animator->SetHandGoal(Hand::Left, goal);
  Frames(10);
  EXPECT_LT(Distance(hand->transform().position(), ClipHand()), 1e-4f);
  EXPECT_GT(Distance(hand->transform().position(), goal), 0.3f);

  animator->SetHandWeight(Hand::Left, 1.0f);
  Frames(10);
  EXPECT_LT(Distance(hand->transform().position(), goal), 1e-3f);

  animator->SetHandWeight(Hand::Left, 0.0f);
  Frames(1);
  EXPECT_LT(Distance(hand->transform().position(), ClipHand()), 1e-4f);
}

TEST_F(Hands, HalfWeightReachesHalfWayAndFarGoalsGetAStraightArm) {
  const Vec3 goal{0.3f, 1.5f, 0.8f};  // in front of the shoulder
  animator->SetHandGoal(Hand::Left, goal);
  animator->SetHandWeight(Hand::Left, 0.5f);
  Frames(1);
  const Vec3 clip = ClipHand();
  EXPECT_LT(Distance(hand->transform().position(), (clip + goal) * 0.5f), 1e-3f);
  Frames(5);  // a part weight does not creep toward the goal frame by frame
  EXPECT_LT(Distance(hand->transform().position(), (ClipHand() + goal) * 0.5f), 1e-3f);

  const Vec3 far{0.3f, 1.5f, 5.0f};
  animator->SetHandGoal(Hand::Left, far);
  animator->SetHandWeight(Hand::Left, 1.0f);
  Frames(1);
  const Vec3 shoulder = upper->transform().position();
  EXPECT_NEAR(Distance(shoulder, hand->transform().position()), 1.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(hand->transform().position() - shoulder), glm::normalize(far - shoulder)),
              1.0f, 1e-4f);
}

TEST_F(Hands, GoalsMayBeSetJustBeforeTheHandsArePlaced) {
  GameObject& target = world.CreateObject("positionmangnetl");
  target.transform().SetPosition(Vec3{0.6f, 1.3f, 0.4f});
  animator->SetBeforeHands([&] {
    animator->SetHandGoal(Hand::Left, target.transform().position());
    animator->SetHandWeight(Hand::Left, 1.0f);
  });
  Frames(1);
  EXPECT_LT(Distance(hand->transform().position(), target.transform().position()), 1e-3f);
}

}  // namespace
}  // namespace lr::test
