// The road: the initial layout, the segment steps every 80 units and their skip rule, the
// pattern draws, the quiet zone around the tunnel, and moving a pattern into place.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/track/track_world.h"
#include "track/patterns.h"

namespace lr::test {
namespace {

// Runs the generator on a loaded track and checks where road segments and obstacle pools end up.
// The fixture first lets the layout finish. Tests then either place the runner at a step's z, or
// call the draw and the pattern mover directly. They read shared generator state: the road cursor
// `location`, the step index `valueofmap`, the last draw `lasrandum`, the gate `call` and the
// static `checkshowx`, the z of the next step. Tests that draw by hand first push `checkshowx` far
// ahead, so that no step interferes.
float Z(const GameObject* object) { return object->transform().position().z; }
float Z(const Ref<GameObject>& object) { return object->transform().position().z; }

// An empty pool also counts as hidden, so a caller that goes on to use the first object needs a
// pool known to hold some.
bool AllHidden(const ObjectList& pool) {
  for (const Ref<GameObject>& o : pool)
    if (o->activeSelf()) return false;
  return true;
}

// The pool whose first object lies nearest to `z`, among those shown.
int ShownPoolNear(Makesupway& g, float z) {
  for (int n = 1; n <= Makesupway::kPoolCount; ++n) {
    const ObjectList& pool = g.pool(n);
    // This takes the lowest-numbered match, not the closest one: for z = 30 a first object at 24.5
    // counts and one at 36 does not. Pool numbers start at 1, which leaves 0 free to mean none.
    if (!pool.empty() && pool.front()->activeSelf() && std::fabs(Z(pool.front()) - z) < 6.0f) return n;
  }
  return 0;
}

class Road : public TrackWorld {
 protected:
  void Ready(bool tutorial = false) {
    LoadTrack(tutorial);
    // The pools are built over many frames, so reading them or the cursor sooner would catch a
    // half-finished layout.
    Frames(kLayoutFrames);
  }
  // A segment step as the runner reaching `z` makes it.
  void RunnerAt(float z) {
    PlaceRunner(z);
    Frames(3);
  }
};

TEST_F(Road, TheInitialLayoutLaysFourHundredUnitsAndHidesTheLibrary) {
  Ready();
  Makesupway& g = gen();
  EXPECT_TRUE(g.Map1->activeSelf());
  EXPECT_EQ(g.Map1->transform().position(), Vec3(0.0f));
  EXPECT_EQ(Z(g.Map2), 80.0f);
  const ObjectList* pairs[] = {&g.map2, &g.map21, &g.map22};
  // Three pairs of 40-long pieces follow the two 80-long maps: 160, 200 and so on to 360, which
  // ends the road at 400, where the cursor must stand.
  float z = 160.0f;
  for (const ObjectList* pieces : pairs) {
    ASSERT_EQ(pieces->size(), 2u);
    for (const Ref<GameObject>& piece : *pieces) {
      EXPECT_EQ(Z(piece), z);
      z += 40.0f;
    }
  }
  EXPECT_EQ(g.location, Vec3(0.0f, 0.0f, 400.0f));
  // The cycle's own segments still wait behind.
  EXPECT_FALSE(g.Map4->activeSelf());
  EXPECT_LT(Z(g.Map5), 0.0f);

  // Every pool built and hidden but the two start patterns.
  std::size_t shown = 0;
  for (const Ref<GameObject>& o : g.allemty) shown += o->activeSelf() ? 1 : 0;
  const int first = ShownPoolNear(g, 30.0f);
  const int second = ShownPoolNear(g, 110.0f);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  // As the two pools differ, equal counts prove that no third pool has anything shown.
  EXPECT_EQ(shown, g.pool(first).size() + g.pool(second).size());
  EXPECT_EQ(g.distinctplayer, 190.0f);
}

TEST_F(Road, WithoutTheMarkerTheLayoutPlacesNoRoad) {
  LoadTrack();
  // The marker has to go before any frame runs, while the layout can still find it missing.
  world->Destroy(gen().makesupway.get());
  Frames(kLayoutFrames);
  EXPECT_FALSE(gen().Map1->activeSelf());
  EXPECT_LT(Z(gen().Map1), 0.0f);
  EXPECT_TRUE(gen().map2.empty());
  EXPECT_EQ(gen().location.z, 0.0f);
}

TEST_F(Road, TheTutorialRoadTakesThePlaceOfTheFirstStartPattern) {
  Ready(true);
  EXPECT_TRUE(Makesupway::isnewgame);
  EXPECT_TRUE(gen().MapHowToPlay->activeSelf());
  EXPECT_EQ(ShownPoolNear(gen(), 30.0f), 0);
  EXPECT_NE(ShownPoolNear(gen(), 95.0f), 0);
  // 175 is 80 past the 95 where the pattern was found, just as the normal layout gives 190 for
  // 110.
  EXPECT_EQ(gen().distinctplayer, 175.0f);
}

TEST_F(Road, StepsComeAtOneHundredAndEveryEightyUnitsAfter) {
  Ready();
  Makesupway& g = gen();
  Frames(60);  // a runner standing on the menu makes no step
  EXPECT_EQ(g.location.z, 400.0f);
  RunnerAt(99.9f);
  EXPECT_EQ(g.valueofmap, 0);
  RunnerAt(100.0f);
  EXPECT_EQ(Z(g.Map1), 400.0f);
  EXPECT_EQ(Makesupway::checkshowx, 180.0f);
  RunnerAt(180.0f);
  EXPECT_EQ(Z(g.Map2), 480.0f);
  RunnerAt(260.0f);
  // The third step moves a pair as one segment: pieces at 560 and 600, then the cursor at 640.
  EXPECT_EQ(Z(g.map2[0]), 560.0f);
  EXPECT_EQ(Z(g.map2[1]), 600.0f);
  EXPECT_EQ(g.location.z, 640.0f);
  EXPECT_EQ(g.valueofmap, 3);
  EXPECT_EQ(Makesupway::checkshowx, 340.0f);
}

TEST_F(Road, ASegmentNotYetEightyBehindIsSkippedAndTheCycleGoesOn) {
  Ready();
  Makesupway& g = gen();
  struct Case {
    int step;
    float ahead;  // where the step's segment stands, from the runner
    bool moved;
  };
  // A segment moves only when it is more than 80 behind: -81 moves, while exactly -80 stays. Step
  // 7 also covers the wrap of the index back to 0.
  const Case cases[] = {{3, -79.0f, false}, {5, -81.0f, true}, {5, -80.0f, false}, {6, 20.0f, false}, {7, -200.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const float runnerZ = Makesupway::checkshowx;
    GameObject* segment = c.step == 3 ? g.map21[0].get() : c.step == 5 ? g.Map6hamcho : c.step == 6 ? g.Map5 : g.Map4;
    segment->transform().SetPosition({0.0f, 0.0f, runnerZ + c.ahead});
    g.valueofmap = c.step;
    const float cursor = g.location.z;
    RunnerAt(runnerZ);
    EXPECT_EQ(g.valueofmap, c.step + 1 == 8 ? 0 : c.step + 1);
    // A skipped segment must leave the cursor alone, or the road would get an 80-long hole where
    // it should have gone.
    EXPECT_EQ(g.location.z, c.moved ? cursor + 80.0f : cursor);
    EXPECT_EQ(Z(segment), c.moved ? cursor : runnerZ + c.ahead);
  }
  EXPECT_TRUE(g.Map4->activeSelf());
}

TEST_F(Road, RunDrawsNeverRepeatTheLastAndCoverTableB) {
  Ready();
  Makesupway& g = gen();
  Makesupway::checkshowx = 1e6f;  // no steps of its own meanwhile
  std::set<int> seen;
  int last = g.lasrandum;
  for (int i = 0; i < 300; ++i) {
    // A placement closes this gate for half a second, so it is reopened by hand to draw on every
    // pass.
    g.call = true;
    g.randumtheemty();
    EXPECT_NE(g.lasrandum, last);
    EXPECT_GE(g.lasrandum, 0);
    EXPECT_LE(g.lasrandum, 14);
    last = g.lasrandum;
    seen.insert(last);
  }
  EXPECT_EQ(seen.size(), 15u);
}

TEST_F(Road, TheFirstStartPatternIsNeverTheFirstOfTableA) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // Seeding comes before the layout because the start patterns are drawn during it.
    random->Seed(seed);
    Ready();
    const int first = ShownPoolNear(gen(), 30.0f);
    EXPECT_NE(first, 0);
    EXPECT_NE(first, kFirstPattern);
  }
}

TEST_F(Road, NoPatternFromOneHundredTwentyBeforeTheTunnelToTenIntoIt) {
  Ready();
  Makesupway& g = gen();
  Makesupway::checkshowx = 1e6f;
  g.Map4->transform().SetPosition({0.0f, 0.0f, 1000.0f});
  // With the tunnel at 1000 the quiet zone runs from 880 to 1010, and both ends themselves still
  // allow a placement.
  const std::pair<float, bool> cases[] = {
      {879.0f, true}, {880.0f, true}, {880.5f, false}, {950.0f, false}, {1009.5f, false}, {1010.0f, true}, {1200.0f, true},
  };
  for (const auto& [z, placed] : cases) {
    SCOPED_TRACE(z);
    PlaceRunner(z);
    Frames(1);
    g.call = true;
    const int before = g.lasrandum;
    g.randumtheemty();
    // A refused attempt leaves the gate open, so a later call can still place. Since a draw never
    // repeats the last, a changed `lasrandum` is a reliable sign of a placement.
    EXPECT_EQ(g.call, !placed);
    EXPECT_EQ(g.lasrandum != before, placed);
  }
}

TEST_F(Road, PlacementsAreHalfASecondApart) {
  Ready();
  Makesupway& g = gen();
  Makesupway::checkshowx = 1e6f;
  g.randumtheemty();
  const int drawn = g.lasrandum;
  Seconds(0.4f);
  g.randumtheemty();
  EXPECT_EQ(g.lasrandum, drawn);
  // 0.4 s was still inside the gap; the total of 0.55 s is past it.
  Seconds(0.15f);
  EXPECT_TRUE(g.call);
  g.randumtheemty();
  EXPECT_NE(g.lasrandum, drawn);
}

TEST_F(Road, AnUnderwayLongFlightKeepsPatternsAwayFromItsEarlyPart) {
  Ready();
  Makesupway& g = gen();
  Makesupway::checkshowx = 1e6f;
  GameObject& end = world->CreateObject("coinendtem2");
  g.coinend = &end;
  Manageritem::baylongcoin = true;
  const std::pair<float, bool> cases[] = {{200.0f, false}, {119.0f, true}};
  for (const auto& [endZ, placed] : cases) {
    end.transform().SetPosition({0.0f, 14.5f, endZ});
    // With the gate open, a refusal can only come from the flight and not from the gap between
    // placements.
    g.call = true;
    const int before = g.lasrandum;
    g.randumtheemty();
    EXPECT_EQ(g.lasrandum != before, placed) << endZ;
  }
}

TEST_F(Road, ARunPatternLandsSixteenPastTheNextStepKeepingItsShape) {
  Ready();
  Makesupway& g = gen();
  Makesupway::checkshowx = 500.0f;
  // A hidden pool whose first object stands off the centre line and above the road.
  int number = 0;
  // The start patterns can occupy at most two of these five pools, so a hidden one is left.
  for (const int n : {3, 1, 2, 4, 13})
    if (number == 0 && AllHidden(g.pool(n))) number = n;
  ASSERT_NE(number, 0);
  ObjectList& pool = g.pool(number);
  std::vector<Vec3> before;
  for (const Ref<GameObject>& o : pool) before.push_back(o->transform().position());
  ASSERT_NE(before[0].x, 0.0f);
  // The move is the straight-line distance to (0, 0, 516), yet it is applied along z alone. From
  // (-2.5, 1.6, -900) the gap in z is 1416 but the distance about 1416.003, so the object lands
  // just past 516.
  const float move = Distance(before[0], {0.0f, 0.0f, 516.0f});

  g.StartSequence(g.Randummap(pool, number));
  Frames(1);  // one object a frame
  EXPECT_TRUE(pool[0]->activeSelf());
  EXPECT_FALSE(pool[1]->activeSelf());
  Frames(static_cast<int>(pool.size()));
  EXPECT_FLOAT_EQ(g.DistanceTranslate, move);
  EXPECT_GT(Z(pool[0]), 516.0f);  // the straight line is longer than the gap along z
  for (std::size_t i = 0; i < pool.size(); ++i) {
    EXPECT_TRUE(pool[i]->activeSelf());
    EXPECT_NEAR(Z(pool[i]), before[i].z + move, 1e-3f) << i;
  }
  // The pattern's coin layout follows from the first object's new z.
  Seconds(1.5f);
  int ahead = 0;
  // 450 separates coins near the new place at 516 from those by the start patterns, around 30 and
  // 110.
  for (const GameObject* c : Coins()) ahead += Z(c) > 450.0f ? 1 : 0;
  EXPECT_GT(ahead, 0);
}

TEST_F(Road, PoolsUnderWayAtOnceEachKeepTheirOwnMove) {
  Ready();
  Makesupway& g = gen();
  ObjectList& a = g.pool(11);
  ObjectList& b = g.pool(12);
  const float aFirst = Z(a[0]), aLast = Z(a.back());
  Makesupway::checkshowx = 500.0f;
  g.StartSequence(g.Randummap(a, 11));
  Frames(2);
  // The target changes while the first pool is still moving, one object a frame. If the two shared
  // one distance, the later objects of `a` would take the move meant for `b`, and the gap between
  // its first and last object would change.
  Makesupway::checkshowx = 2000.0f;
  g.StartSequence(g.Randummap(b, 12));
  Frames(40);
  EXPECT_NEAR(Z(a.back()) - Z(a[0]), aLast - aFirst, 1e-3f);
}

}  // namespace
}  // namespace lr::test
