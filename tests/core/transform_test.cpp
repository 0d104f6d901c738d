// Transforms through the object tree, and the math helpers.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/world_impl.h"
#include "platform/random.h"
#include "platform/world.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

// Moves objects in a tree and compares their world positions, matrices and move reports with
// values worked out by hand or from the chain of local poses; the last two tests check the math
// helpers and random draws without a world. Vectors are compared one component at a time, with a
// tolerance for the rounding that rotations bring. Angles are in degrees, and a turn of 90 about
// the up axis takes (x, y, z) to (z, y, -x), which gives many of the expected numbers.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class Transforms : public WorldTest, public ::testing::Test {};

TEST_F(Transforms, ChildrenFollowTheirParent) {
  GameObject& pattern = world.CreateObject("pattern");
  GameObject& car = world.CreateObject("car", &pattern);
  car.transform().SetLocalPosition({2.5f, 0, 10});
  pattern.transform().SetPosition({0, 0, 100});
  ExpectNear(car.transform().position(), {2.5f, 0, 110});
  pattern.transform().SetEulerAngles({0, 90, 0});
  // The local (2.5, 0, 10) turns into (10, 0, -2.5), and adding the parent's 100 along z gives
  // 97.5.
  ExpectNear(car.transform().position(), {10, 0, 97.5f});
  pattern.transform().SetLocalScale(Vec3(2.0f));
  // Scale comes before rotation: (5, 0, 20) turns into (20, 0, -5), so z is 95.
  ExpectNear(car.transform().position(), {20, 0, 95});
  // Sets the world place, so the local position is worked back through the parent's move, turn and
  // scale, here to (50, 0, 0).
  car.transform().SetPosition({0, 0, 0});
  ExpectNear(car.transform().position(), {0, 0, 0});
  ExpectNear(pattern.transform().InverseTransformPoint(car.transform().position()), car.transform().localPosition());
}

// The matrix is kept between moves: each move of the object or of a parent, and a change of
// parent, gives the matrix of where the object now is.
TEST_F(Transforms, TheLocalToWorldMatrixFollowsEveryMove) {
  GameObject& pattern = world.CreateObject("pattern");
  GameObject& car = world.CreateObject("car", &pattern);
  car.transform().SetLocalPosition({2.5f, 0, 10});
  // Follows a point one unit ahead of the car rather than its origin, so that the car's own scale
  // shows too. The w of 1 makes the translation count.
  const auto at = [&] { return Vec3(car.transform().localToWorld() * Vec4(0, 0, 1, 1)); };
  ExpectNear(at(), {2.5f, 0, 11});
  pattern.transform().SetPosition({0, 0, 100});
  ExpectNear(at(), {2.5f, 0, 111});
  pattern.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(at(), {11, 0, 97.5f});
  car.transform().SetLocalScale(Vec3(3.0f));
  // The unit ahead becomes 3, so the local point is (2.5, 0, 13), which the parent's turn takes to
  // (13, 0, -2.5) before its 100 is added.
  ExpectNear(at(), {13, 0, 97.5f});
  GameObject& rig = world.CreateObject("rig");
  rig.transform().SetPosition({0, 5, 0});
  // Passing false keeps the local numbers, so the car jumps to the same offset from the rig: (2.5,
  // 0, 13) plus (0, 5, 0).
  car.SetParent(&rig, false);
  ExpectNear(at(), {2.5f, 5, 13});
  ExpectNear(at(), car.transform().TransformPoint({0, 0, 1}));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlace) {
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  a.transform().SetPosition({1, 2, 3});
  b.transform().SetPosition({10, 0, 0});
  b.transform().SetEulerAngles({0, 180, 0});
  a.SetParent(&b);
  ExpectNear(a.transform().position(), {1, 2, 3});
  // From b to a is (-9, 2, 3) in world axes; undoing b's half turn flips x and z.
  ExpectNear(a.transform().localPosition(), {9, 2, -3});
  // The local numbers are kept this time, and with no parent they become the world position.
  a.SetParent(nullptr, false);
  ExpectNear(a.transform().position(), {9, 2, -3});
}

TEST_F(Transforms, EulerAnglesRoundTripInDegrees) {
  GameObject& o = world.CreateObject("o");
  // The angles lie from 0 up to 360 and come back in that range, so 350 must not return as -10.
  for (const Vec3 angles : {Vec3(0, 90, 0), Vec3(30, 200, 10), Vec3(350, 45, 0), Vec3(0, 0, 270)}) {
    o.transform().SetEulerAngles(angles);
    ExpectNear(o.transform().eulerAngles(), angles, 1e-2f);
  }
  o.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(o.transform().forward(), {1, 0, 0});
}

TEST_F(Transforms, MovesInOwnAxesAroundPointsAndLookingAt) {
  GameObject& o = world.CreateObject("o");
  o.transform().SetEulerAngles({0, 90, 0});
  // Without a space given, the move is along the object's own axes, and its forward now points
  // along world x.
  o.transform().Translate({0, 0, 2});
  ExpectNear(o.transform().position(), {2, 0, 0});
  o.transform().Translate({0, 0, 2}, Space::World);
  ExpectNear(o.transform().position(), {2, 0, 2});
  o.transform().RotateAround({0, 0, 2}, kUp, 90.0f);
  // The offset from the pivot, (2, 0, 0), turns into (0, 0, -2), which lands on the origin.
  ExpectNear(o.transform().position(), {0, 0, 0});
  o.transform().LookAt({0, 0.2f, -3.3f});
  const Vec3 f = o.transform().forward();
  // The object stands at the origin, so the direction to the target is the target itself,
  // normalized.
  ExpectNear(f, glm::normalize(Vec3(0, 0.2f, -3.3f)));
}

// A runner's model: a body with limbs and a hand, some parts read and some not since the last
// move, then moved twice with no read between. Every part ends where its chain of local poses
// puts it, and a watched part is reported moved once, when it goes from read to moved (a part
// still unread since the last move was reported then).
TEST_F(Transforms, MovesReachEveryPartOfAModelWhateverWasReadBetween) {
  GameObject& runner = world.CreateObject("runner");
  GameObject& model = world.CreateObject("model", &runner);
  GameObject& spine = world.CreateObject("spine", &model);
  GameObject& arm = world.CreateObject("arm", &spine);
  GameObject& hand = world.CreateObject("hand", &arm);
  GameObject& leg = world.CreateObject("leg", &model);
  model.transform().SetLocalPosition({0, -1, 0});
  spine.transform().SetLocalRotation(AngleAxis(30.0f, kUp));
  arm.transform().SetLocalPosition({0.5f, 1.2f, 0});
  hand.transform().SetLocalPosition({0.4f, 0, 0.1f});
  leg.transform().SetLocalPosition({0.2f, -0.8f, 0});
  hand.WatchMoves(true);
  leg.WatchMoves(true);
  // Works from local poses alone, so it does not depend on any stored world pose. Going up the
  // parents, it applies scale, then rotation, then offset at each level.
  const auto expected = [](const GameObject& part) {
    Vec3 at = part.transform().localPosition();
    for (const GameObject* p = part.parent(); p; p = p->parent())
      at = p->transform().localPosition() + p->transform().localRotation() * (p->transform().localScale() * at);
    return at;
  };

  struct Case {
    const char* name;
    std::vector<GameObject*> read;        // parts whose world pose is read before the moves
    std::vector<std::string> reported;    // the watched parts reported moved, by name
  };
  // Reading the arm leaves the hand below it unread, so neither watched part is reported in that
  // case.
  const Case cases[] = {{"nothing read", {}, {}},
                        {"the hand read", {&hand}, {"hand"}},
                        {"the leg read", {&leg}, {"leg"}},
                        {"the arm read", {&arm}, {}},
                        {"everything read", {&runner, &model, &spine, &arm, &hand, &leg}, {"hand", "leg"}}};
  std::vector<GameObject*> moved;
  float z = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runner.transform().SetPosition({0.0f, 0.8f, z});  // the whole model moved and unread
    // Takes away the reports of the move that set the case up, so the second call returns those of
    // the two moves below.
    world.impl().TakeMoved(moved);
    // Called for its effect: asking for the position is what turns a part from moved to read.
    for (GameObject* part : c.read) (void)part->transform().position();
    z += 0.3f;
    runner.transform().SetPosition({1.0f, 0.8f, z});
    model.transform().SetPosition({1.0f, -0.2f, z});
    world.impl().TakeMoved(moved);
    std::vector<std::string> names;
    for (const GameObject* o : moved) names.push_back(o->name());
    // The order of the reports does not matter here, but a part reported twice would still show as
    // a repeated name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.reported);
    for (GameObject* part : {&runner, &model, &spine, &arm, &hand, &leg})
      ExpectNear(part->transform().position(), expected(*part));
  }
}

TEST(MathHelpers, ClampLerpAndAngles) {
  EXPECT_EQ(Clamp(5.0f, -3.0f, 3.5f), 3.5f);
  EXPECT_EQ(Clamp(-4, -3, 5), -3);
  // The fraction is held to 1, so going past the end gives the end value.
  EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  // Goes the short way, 20 degrees forward, and half of that from 350 gives 360, not wrapped to 0.
  EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_NEAR(Angle(Slerp(kIdentityRotation, FromEuler({0, 90, 0}), 0.5f), kIdentityRotation), 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
  const Quat look = LookRotation({0, 1, 0});  // straight up: still a valid rotation
  EXPECT_NEAR(glm::length(look), 1.0f, 1e-5f);
}

// Generators a and b share a seed and must stay in step, so b repeats each of a's draws even where
// its result is not used. Integer ranges leave out the upper bound, while float ranges may reach
// it.
TEST(RandomDraws, RangesAndSeeds) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(0, 16);
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 16);
    EXPECT_EQ(x, b.Range(0, 16));
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    b.Range(-1.0f, 1.0f);
    differs |= a.Range(0, 1000) != c.Range(0, 1000);
    b.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  Random d(3);
  int seen[4] = {};
  // About 1000 of the 4000 draws should fall on each value. The fixed seed makes the counts the
  // same on each run, and the excluded upper bound keeps the index inside the array.
  for (int i = 0; i < 4000; ++i) ++seen[d.Range(0, 4)];
  for (int n : seen) EXPECT_GT(n, 800) << "every value of a small range comes up";
}

}  // namespace
}  // namespace lr::test
