// The obstacles under real physics: what the runner touches running into each of them, and
// that the move its look asks for gets the runner past without a crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/track/obstacles.h"
#include "scenes/track/track_kit.h"
#include "tests/track/track_world.h"

namespace lr::test {
namespace {

using namespace scenes::track;

bool Deadly(const std::string& tag) { return tag == "die" || tag == "death"; }

class Obstacles : public TrackWorld {
 protected:
  // A run at 16 from z = 0 in `lane` (x), with `kind` standing at z = 20 in its lane.
  void Course(float x, const char* kind, float y, float obstacleX) {
    LoadCourse({x, 0.8f, 0.0f});
    ASSERT_TRUE(Instantiate(kind, {obstacleX, y, 20.0f}));
    Frames(5);  // settled on the ground
    contacts->tags.clear();
    Playermuving::isplay = true;
    Playermuving::speedmuving = 16.0f;
  }
  // Runs until the runner has reached `z`, then does `move`, then runs on to z = 40.
  template <class Move>
  float RunPast(float z, Move move) {
    float highest = at().y;
    bool done = false;
    for (int i = 0; i < 600 && at().z < 40.0f; ++i) {
      if (!done && at().z >= z) {
        move();
        done = true;
      }
      Frames(1);
      highest = std::max(highest, at().y);
    }
    return highest;
  }
  float RunPast() {
    return RunPast(1e9f, [] {});
  }
  bool Crashed() const { return std::any_of(contacts->tags.begin(), contacts->tags.end(), Deadly); }
  std::string FirstNotGround() const {
    for (const std::string& t : contacts->tags)
      if (t != "wall") return t;
    return "";
  }
};

TEST_F(Obstacles, RunningIntoACarIsACrashOnItsFront) {
  for (const char* look : {kCarLook1, kCarLook2, kMovingTrainTemplate}) {
    SCOPED_TRACE(look);
    Course(2.5f, look, 1.6f, 2.5f);
    RunPast();
    EXPECT_EQ(FirstNotGround(), "die");
  }
}

TEST_F(Obstacles, RunningStraightAtTheLowTrainTakesTheRampUpToTheRoof) {
  Course(0.0f, kLowTrainTemplate, 0.6f, 0.0f);
  const float highest = RunPast();
  EXPECT_TRUE(contacts->Touched("upcamera"));
  EXPECT_TRUE(contacts->Touched("mai"));
  EXPECT_FALSE(Crashed());
  EXPECT_FALSE(contacts->Touched("shipnotdie"));
  EXPECT_GT(highest, 3.9f);
}

// The zones a runner passes: off the low train's roof (the jump pose for the fall), and under
// a bridge's deck (the camera comes down).
TEST_F(Obstacles, ZonesLieOffTheLowTrainsRoofAndUnderABridge) {
  struct ZoneLog final : Component {
    std::vector<std::string> tags;
    void OnTriggerEnter(Collider& other) override { tags.push_back(other.gameObject().tag()); }
    bool Entered(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }
  };
  Course(0.0f, kLowTrainTemplate, 0.6f, 0.0f);
  const ZoneLog* zones = &runner().gameObject().AddComponent<ZoneLog>();
  RunPast();
  EXPECT_TRUE(zones->Entered("down"));
  EXPECT_FALSE(zones->Entered("dowleft"));

  Course(0.0f, kBridgeTemplate, 2.4f, 0.0f);
  zones = &runner().gameObject().AddComponent<ZoneLog>();
  RunPast();
  EXPECT_TRUE(zones->Entered("dowleft"));
  EXPECT_FALSE(zones->Entered("down"));
}

TEST_F(Obstacles, TheRoofsOfTrainsInConsecutiveRowsJoin) {
  LoadCourse({0.0f, 4.1f, 17.0f});
  for (const float z : {20.0f, 28.0f, 36.0f}) Instantiate(z == 28.0f ? kCarLook2 : kCarLook1, {0.0f, 1.6f, z});
  Frames(5);
  contacts->tags.clear();
  Playermuving::isplay = true;
  Playermuving::speedmuving = 16.0f;
  float lowest = at().y;
  while (at().z < 39.0f) {
    Frames(1);
    lowest = std::min(lowest, at().y);
  }
  EXPECT_TRUE(contacts->Touched("mai"));
  EXPECT_FALSE(Crashed());
  EXPECT_GT(lowest, 3.9f);
}

TEST_F(Obstacles, EachBarrierIsACrashStandingAndPassedByTheMoveItShows) {
  struct Case {
    const char* kind;
    float y;
    bool jumpPasses;
    bool rollPasses;
  };
  const Case cases[] = {
      {kSmallBarrierTemplate, 0.5f, true, false},
      {kBigBarrierTemplate, 1.4f, true, true},
      {kBiggerBarrierTemplate, 2.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Course(0.0f, c.kind, c.y, 0.0f);
    RunPast();
    EXPECT_EQ(FirstNotGround(), "death");

    Course(0.0f, c.kind, c.y, 0.0f);
    RunPast(14.5f, [this] { runner().Jump(); });
    EXPECT_EQ(Crashed(), !c.jumpPasses) << "jump";

    Course(0.0f, c.kind, c.y, 0.0f);
    RunPast(17.0f, [this] { runner().StartSequence(runner().Muvingdow()); });
    EXPECT_EQ(Crashed(), !c.rollPasses) << "roll";
  }
}

TEST_F(Obstacles, ChangingLanesIntoAnObstacleIsABumpOnItsSide) {
  // Started beside the obstacle (after the train's front, or late enough that the runner
  // reaches the barrier's lane past its board), what the change meets first is a side.
  struct Case {
    const char* kind;
    float y;
    const char* side;
    float from, to;
  };
  const Case cases[] = {
      {kCarLook1, 1.6f, "ship", 16.5f, 22.0f},
      {kLowTrainTemplate, 0.6f, "shipnotdie", 16.5f, 22.0f},
      {kBigBarrierTemplate, 1.4f, "thanhchan", 17.8f, 19.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bool bumped = false;
    for (float start = c.from; start < c.to; start += 0.2f) {
      Course(-2.5f, c.kind, c.y, 0.0f);
      RunPast(start, [this] { runner().StartSequence(runner().Muvingleft()); });
      const std::string first = FirstNotGround();
      EXPECT_TRUE(first == "" || first == c.side) << start << " " << first;
      bumped = bumped || first == c.side;
    }
    EXPECT_TRUE(bumped);
  }
}

TEST_F(Obstacles, PolesStandBetweenTheLanesAndBridgesOverThem) {
  for (const float x : kLaneCentres) {
    SCOPED_TRACE(x);
    LoadCourse({x, 0.8f, 0.0f});
    Instantiate(kPowerPoleTemplate, {-1.25f, 2.0f, 12.0f});
    Instantiate(kPowerPoleTemplate, {1.25f, 2.0f, 16.0f});
    Instantiate(kBridgeTemplate, {0.0f, 2.4f, 24.0f});
    Instantiate(x > 0.0f ? kBridgeLeftTemplate : kBridgeRightTemplate, {0.0f, 2.4f, 32.0f});
    Frames(5);
    contacts->tags.clear();
    Playermuving::isplay = true;
    Playermuving::speedmuving = 16.0f;
    RunPast();
    EXPECT_EQ(FirstNotGround(), "") << "every lane runs on";
  }
  LoadCourse({-2.5f, 0.8f, 0.0f});
  Instantiate(kBridgeLeftTemplate, {0.0f, 2.4f, 20.0f});
  Frames(5);
  Playermuving::isplay = true;
  Playermuving::speedmuving = 16.0f;
  RunPast();
  EXPECT_EQ(FirstNotGround(), "death");  // the stair tower closes its lane
}

TEST_F(Obstacles, AChangeOutwardFromAnOuterLaneEndsBackOnIt) {
  for (const float lane : {-2.5f, 2.5f}) {
    SCOPED_TRACE(lane);
    LoadCourse({lane, 0.8f, 0.0f});
    Frames(5);
    Playermuving::isplay = true;
    Playermuving::speedmuving = 16.0f;
    runner().StartSequence(lane > 0.0f ? runner().Muvingleft() : runner().Muvingright());
    float furthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      furthest = std::max(furthest, std::fabs(at().x));
    }
    EXPECT_GT(furthest, 3.0f);
    EXPECT_LT(furthest, 3.9f);  // stopped by the wall, never through it
    EXPECT_FLOAT_EQ(at().x, lane);
  }
}

TEST_F(Obstacles, TheRoadIsSolidAndSmoothOverEverySeam) {
  LoadCourse({0.0f, 0.8f, -60.0f}, 6);
  Frames(5);
  Playermuving::isplay = true;
  Playermuving::speedmuving = 30.0f;
  float low = at().y, high = at().y;
  while (at().z < 470.0f) {
    Frames(1);
    low = std::min(low, at().y);
    high = std::max(high, at().y);
  }
  EXPECT_GT(low, 0.75f);
  EXPECT_LT(high, 0.85f);
  for (const std::string& t : contacts->tags) EXPECT_EQ(t, "wall");
}

}  // namespace
}  // namespace lr::test
