// Writing a pose: each value lands on its part exactly (down to a zero's sign), a rotation
// as its normalised turn, and what hangs below the part follows it.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/pose.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

// Checks writing a pose to scene objects and sorting its values. The first two tests put values
// straight into ApplyPose, then read back the part and a child below it, so a write that failed to
// reach the child's world position would show. The last test runs two forms of SortPose on equal
// copies, one of them with an order kept between calls, and expects the same result entry by
// entry.
class PoseWrites : public WorldTest, public ::testing::Test {};

TEST_F(PoseWrites, APoseWritesWhatDiffersAndTheChildFollows) {
  struct Case {
    const char* name;
    Vec3 before;
    Vec3 written;
  };
  const Case cases[] = {
      {"the same value", {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
      {"a new value", {1.0f, 2.0f, 3.0f}, {4.0f, 2.0f, 3.0f}},
      {"a zero's sign", {-0.0f, 2.0f, 3.0f}, {0.0f, 2.0f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& arm = world.CreateObject("arm");
    GameObject& hand = world.CreateObject("hand", &arm);
    hand.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    arm.transform().SetLocalPosition(c.before);
    // Case one expects (1, 3, 3) here; after the write the doubled scale stretches the child's
    // offset from 1 to 2, giving (1, 4, 3) though the arm's position is unchanged.
    EXPECT_EQ(hand.transform().position(), c.before + Vec3(0.0f, 1.0f, 0.0f));  // read: nothing is left dirty

    ApplyPose({PoseValue{&arm, PoseChannel::Position, {}, Vec4(c.written, 0.0f)},
               PoseValue{&arm, PoseChannel::Scale, {}, Vec4(2.0f, 2.0f, 2.0f, 0.0f)}});
    // The sign needs its own check because -0.0f == 0.0f, so the equality below would pass even if
    // the old negative zero stayed.
    EXPECT_EQ(std::signbit(arm.transform().localPosition().x), std::signbit(c.written.x));
    EXPECT_EQ(arm.transform().localPosition(), c.written);
    EXPECT_EQ(hand.transform().position(), c.written + Vec3(0.0f, 2.0f, 0.0f)) << "the child moves with its parent";
    world.Destroy(&arm);
  }
}

TEST_F(PoseWrites, ARotationLandsAsItsNormalisedTurnAndCarriesTheChild) {
  GameObject& arm = world.CreateObject("arm");
  GameObject& hand = world.CreateObject("hand", &arm);
  hand.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  const Quat turn = glm::angleAxis(0.5f, Vec3(0.0f, 1.0f, 0.0f));
  arm.transform().SetLocalRotation(turn);
  // Read back rather than compared with turn, so the exact check below is against what the
  // transform itself stored.
  const Quat shown = arm.transform().localRotation();
  const Vec3 handAt = hand.transform().position();

  ApplyPose({PoseValue{&arm, PoseChannel::Rotation, {}, PackRotation(turn * 2.0f)}});  // the same turn, unnormalised
  EXPECT_EQ(arm.transform().localRotation(), shown);
  EXPECT_EQ(hand.transform().position(), handAt);

  const Quat other = glm::angleAxis(1.5f, Vec3(0.0f, 1.0f, 0.0f));
  ApplyPose({PoseValue{&arm, PoseChannel::Rotation, {}, PackRotation(other)}});
  // Turning (0, 0, 1) by 1.5 radians about y gives (sin 1.5, 0, cos 1.5), about (0.997, 0, 0.071).
  EXPECT_NEAR(hand.transform().position().x, std::sin(1.5f), 1e-5f) << "a new turn carries the child round";
  EXPECT_NEAR(hand.transform().position().z, std::cos(1.5f), 1e-5f);
}

// A kept order sorts as the sort does: the same listing again with new values, a listing
// whose parts changed, one that grew or shrank, and values that share part and channel
// (kept in their listed order).
TEST_F(PoseWrites, AKeptOrderSortsAsTheSort) {
  GameObject* parts[3] = {&world.CreateObject("a"), &world.CreateObject("b"), &world.CreateObject("c")};
  // The number goes into x alone, so entries with the same part and channel can still be told
  // apart after sorting.
  const auto value = [&](int part, PoseChannel channel, float x) {
    return PoseValue{parts[part], channel, AnimatedProperty::Alpha, Vec4(x, 0.0f, 0.0f, 0.0f)};
  };
  // The sequence matters, since each listing meets the order left by the one before: four entries,
  // the same four with new numbers, four with other parts, then two, five with repeats, none, and
  // two again.
  const std::vector<Pose> listings = {
      {value(2, PoseChannel::Rotation, 1), value(0, PoseChannel::Scale, 2), value(0, PoseChannel::Position, 3),
       value(1, PoseChannel::Position, 4)},
      {value(2, PoseChannel::Rotation, 5), value(0, PoseChannel::Scale, 6), value(0, PoseChannel::Position, 7),
       value(1, PoseChannel::Position, 8)},
      {value(1, PoseChannel::Rotation, 5), value(0, PoseChannel::Scale, 6), value(2, PoseChannel::Position, 7),
       value(1, PoseChannel::Position, 8)},
      {value(1, PoseChannel::Rotation, 1), value(0, PoseChannel::Scale, 2)},
      {value(1, PoseChannel::Property, 1), value(0, PoseChannel::Scale, 2), value(1, PoseChannel::Property, 3),
       value(0, PoseChannel::Scale, 4), value(1, PoseChannel::Property, 5)},
      {},
      {value(2, PoseChannel::Rotation, 9), value(0, PoseChannel::Scale, 9)},
  };
  // Declared outside the loop so that it carries over; a fresh one for each listing would never
  // test reuse.
  PoseOrder order;
  Pose scratch;
  for (std::size_t i = 0; i < listings.size(); ++i) {
    SCOPED_TRACE(i);
    Pose sorted = listings[i];
    SortPose(sorted, scratch);
    Pose kept = listings[i];
    SortPose(kept, scratch, order);
    ASSERT_EQ(kept.size(), sorted.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
      EXPECT_EQ(kept[k].target, sorted[k].target);
      EXPECT_EQ(kept[k].channel, sorted[k].channel);
      // For repeats only this check can catch a swap: in the fifth listing b's Property entries
      // must stay 1, 3, 5 and a's Scale entries 2, 4.
      EXPECT_EQ(kept[k].value, sorted[k].value);
    }
  }
}

}  // namespace
}  // namespace lr::test
