// The bot's pieces: reading the track from a scene's objects, the road it lays out, its choice
// of move before the obstacles of a pattern row, and the soak's judgement of growth.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bot_plan.h"
#include "app/bot_track.h"
#include "app/soak.h"
#include "scenes/track/coins.h"
#include "scenes/track/items.h"
#include "scenes/track/obstacles.h"
#include "tests/support/game_world.h"

namespace lr::app {
namespace {

namespace st = scenes::track;

// ---- Reading the track ------------------------------------------------------------------------

class BotTrack : public test::GameWorld {
 protected:
  GameObject& Put(const char* name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = world->CreateObject(name, parent);
    o.transform().SetPosition(at);
    return o;
  }
  const RoadCell& Cell(const Road& road, int lane, float z, float startZ) const {
    return road.lanes[static_cast<std::size_t>(lane)][static_cast<std::size_t>((z - startZ) / kCell)];
  }
};

TEST_F(BotTrack, ReadsObstaclesPickupsAndTheTutorialRoadShownInTheWindow) {
  Put(st::kCarLook2, {-2.5f, 1.6f, 20.0f});
  Put(st::kSmallBarrierTemplate, {0.0f, 0.5f, 30.0f});
  Put(st::kBiggerBarrierTemplate, {2.5f, 2.0f, 30.0f}).SetActive(false);  // a pooled pattern: hidden
  Put(st::kPowerPoleTemplate, {1.25f, 2.0f, 35.0f});
  Put(st::kLowTrainTemplate, {0.0f, 0.6f, 500.0f});  // beyond the window
  GameObject& coin = Put(st::kCoinTemplate, {2.5f, 0.8f, 12.0f});
  coin.SetTag("coin");
  Put(st::kKeyTemplate, {-2.5f, 0.8f, 14.0f});
  Put("lamp", {0.0f, 0.0f, 15.0f});  // scenery
  GameObject& tutorial = Put("maphd", {0.0f, 0.0f, 0.0f});
  Put(st::kBigBarrierTemplate, {-2.5f, 1.4f, 40.0f}, &tutorial);

  TrackAhead track;
  ReadTrack(*world, 0.0f, 100.0f, track);
  ASSERT_EQ(track.obstacles.size(), 4u);
  EXPECT_EQ(track.obstacles[0].kind, ObstacleKind::Car);
  EXPECT_EQ(track.obstacles[1].kind, ObstacleKind::SmallBarrier);
  EXPECT_EQ(track.obstacles[2].kind, ObstacleKind::PowerPole);
  EXPECT_EQ(track.obstacles[3].kind, ObstacleKind::BigBarrier);  // the tutorial road's child
  EXPECT_FLOAT_EQ(track.obstacles[3].z, 40.0f);
  ASSERT_EQ(track.pickups.size(), 2u);
  EXPECT_EQ(track.pickups[0].value, 1.0f);
  EXPECT_GT(track.pickups[1].value, 1.0f) << "a key is worth more than a coin";

  // The road from z = 10: the car's roof over its length in lane 0, a runner's width early; the
  // barrier to jump in lane 1; the pole on the boundary of lanes 1 and 2; the tutorial's bar.
  Road road;
  BuildRoad(track, 10.0f, 10.0f, 16.0f, road);
  EXPECT_EQ(Cell(road, 0, 14.9f, 10.0f).floor, kGroundY);
  EXPECT_EQ(Cell(road, 0, 15.5f, 10.0f).floor, kRoofY);
  EXPECT_EQ(Cell(road, 0, 23.9f, 10.0f).floor, kRoofY);
  EXPECT_EQ(Cell(road, 0, 24.6f, 10.0f).floor, kGroundY);
  EXPECT_EQ(Cell(road, 1, 20.0f, 10.0f).floor, kGroundY);
  EXPECT_GT(Cell(road, 1, 30.0f, 10.0f).clearY, 1.9f);
  EXPECT_FALSE(Cell(road, 1, 30.0f, 10.0f).rollUnder);
  EXPECT_EQ(Cell(road, 2, 30.0f, 10.0f).clearY, 0.0f) << "hidden barriers are not on the road";
  EXPECT_TRUE(road.poles[1][static_cast<std::size_t>((35.0f - 10.0f) / kCell)]);
  EXPECT_FALSE(road.poles[0][static_cast<std::size_t>((35.0f - 10.0f) / kCell)]);
  EXPECT_TRUE(Cell(road, 0, 40.0f, 10.0f).rollUnder);
  EXPECT_EQ(Cell(road, 2, 12.0f, 10.0f).pickupValue, 1.0f);
}

TEST_F(BotTrack, AMovingTrainIsLaidWhereTheRunnerMeetsIt) {
  // 40 ahead, within the 50 at which it drives at 8 toward a runner doing 16: they close at
  // 24, so its front (36 ahead) is met after the runner covers 24.
  TrackAhead track{{{ObstacleKind::MovingTrain, 0.0f, 40.0f}}, {}};
  Road road;
  BuildRoad(track, 0.0f, 0.0f, 16.0f, road);
  EXPECT_EQ(road.lanes[1][static_cast<std::size_t>(22.0f / kCell)].floor, kGroundY);
  EXPECT_EQ(road.lanes[1][static_cast<std::size_t>(24.0f / kCell)].floor, kRoofY);
  EXPECT_EQ(road.lanes[1][static_cast<std::size_t>(29.0f / kCell)].floor, kRoofY);
  EXPECT_EQ(road.lanes[1][static_cast<std::size_t>(30.0f / kCell)].floor, kGroundY) << "its 8 pass in 5.3";
  // Standing 80 ahead, it starts when the runner is 50 from its centre, 30 on: then its front
  // is 46 ahead, met 30.7 further.
  track.obstacles[0].z = 80.0f;
  BuildRoad(track, 0.0f, 0.0f, 16.0f, road);
  EXPECT_EQ(road.lanes[1][static_cast<std::size_t>(59.0f / kCell)].floor, kGroundY);
  EXPECT_EQ(road.lanes[1][static_cast<std::size_t>(61.0f / kCell)].floor, kRoofY);
}

// ---- Choosing a move ---------------------------------------------------------------------------

struct FirstMove {
  float distance = -1.0f;  // to the row when the bot first moves; -1: it never did
  Move move = Move::None;
  bool safe = false;       // the plan then saw a way through
};

// The runner approaches a row at z = 40 from 30 units off, a quarter unit at a time; the first
// move the bot makes on the way.
FirstMove Approach(const std::vector<SeenObstacle>& obstacles, int lane) {
  const TrackAhead track{obstacles, {}};
  Road road;
  for (float d = 30.0f; d >= 0.0f; d -= 0.25f) {
    BuildRoad(track, 40.0f - d, 40.0f - d, 16.0f, road);
    const Plan plan = Decide(road, {lane, 16.0f, false});
    if (plan.move != Move::None) return {d, plan.move, plan.safe()};
  }
  return {};
}

std::vector<SeenObstacle> Row(ObstacleKind kind, std::initializer_list<int> lanes, float z = 40.0f) {
  std::vector<SeenObstacle> row;
  for (const int lane : lanes) row.push_back({kind, -2.5f + 2.5f * static_cast<float>(lane), z});
  return row;
}

TEST(BotDecide, EachRowGetsTheMoveThatPassesIt) {
  using K = ObstacleKind;
  struct Case {
    const char* what;
    std::vector<SeenObstacle> row;
    std::vector<Move> moves;  // any of these
    float nearest, furthest;  // where the bot makes it, from the row
  };
  const Case cases[] = {
      {"small barriers across", Row(K::SmallBarrier, {0, 1, 2}), {Move::Jump}, 2.0f, 10.0f},
      {"tall barriers across", Row(K::BiggerBarrier, {0, 1, 2}), {Move::Roll}, 0.5f, 7.5f},
      {"big barriers across", Row(K::BigBarrier, {0, 1, 2}), {Move::Jump, Move::Roll}, 0.5f, 10.0f},
      {"a car ahead", Row(K::Car, {1}), {Move::Left, Move::Right}, 4.0f, 30.0f},
      {"cars ahead and left", Row(K::Car, {0, 1}), {Move::Right}, 4.0f, 30.0f},
      {"cars ahead and right", Row(K::Car, {1, 2}), {Move::Left}, 4.0f, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FirstMove first = Approach(c.row, 1);
    EXPECT_TRUE(first.safe);
    EXPECT_NE(std::find(c.moves.begin(), c.moves.end(), first.move), c.moves.end()) << MoveName(first.move);
    EXPECT_GE(first.distance, c.nearest);
    EXPECT_LE(first.distance, c.furthest);
  }
}

TEST(BotDecide, RoofsRampsPolesAndAWall) {
  using K = ObstacleKind;
  // Cars in the outer lanes and a low train ahead: up its ramp and along the roof, no swipe.
  std::vector<SeenObstacle> ramp = Row(K::Car, {0, 2});
  ramp.push_back({K::LowTrain, 0.0f, 40.0f});
  EXPECT_EQ(Approach(ramp, 1).move, Move::None);
  {
    const TrackAhead track{ramp, {}};
    Road road;
    BuildRoad(track, 20.0f, 20.0f, 16.0f, road);
    EXPECT_TRUE(Decide(road, {1, 16.0f, false}).safe());
  }

  // A pole between the middle and right lanes just before the row: the change right comes
  // before the pole.
  std::vector<SeenObstacle> pole = Row(K::Car, {0, 1});
  pole.push_back({K::PowerPole, 1.25f, 34.0f});
  const FirstMove early = Approach(pole, 1);
  EXPECT_EQ(early.move, Move::Right);
  EXPECT_GT(early.distance, 40.0f - 34.0f);

  // A car closing the left lane right up to a low train's ramp in it, cars in the middle after
  // and on the right: the only way up is a jump onto the ramp from its side.
  const std::vector<SeenObstacle> side = {{K::Car, -2.5f, 20.0f},
                                          {K::LowTrain, -2.5f, 36.0f},
                                          {K::Car, 2.5f, 28.0f},
                                          {K::Car, 0.0f, 36.0f},
                                          {K::Car, 2.5f, 36.0f}};
  const FirstMove aside = Approach(side, 1);
  EXPECT_EQ(aside.move, Move::JumpLeft) << MoveName(aside.move);
  EXPECT_TRUE(aside.safe);

  // A car in every lane: no way through, and the plan says so.
  const TrackAhead wall{Row(K::Car, {0, 1, 2}), {}};
  Road road;
  BuildRoad(wall, 20.0f, 20.0f, 16.0f, road);
  const Plan plan = Decide(road, {1, 16.0f, false});
  EXPECT_FALSE(plan.safe());
  EXPECT_LT(plan.reach * kCell, 20.0f);
}

TEST(BotDecide, TakesTheLaneWithTheCoins) {
  TrackAhead track{{}, {}};
  for (float z = 40.0f; z < 60.0f; z += 2.0f) track.pickups.push_back({2.5f, 0.8f, z, 1.0f});
  Road road;
  float moved = -1.0f;
  for (float d = 30.0f; d >= 0.0f && moved < 0.0f; d -= 0.25f) {
    BuildRoad(track, 40.0f - d, 40.0f - d, 16.0f, road);
    const Plan plan = Decide(road, {1, 16.0f, false});
    if (plan.move == Move::None) continue;
    EXPECT_EQ(plan.move, Move::Right);
    moved = d;
  }
  EXPECT_GT(moved, 0.0f) << "over before the first coin";
  EXPECT_LT(moved, 10.0f) << "not long before: a later row may need the lane";
}

TEST(BotDecide, OnePlanAnswersAlongTheRoadAsAFreshOneWould) {
  using K = ObstacleKind;
  // Rows that ask for each move, all in view of the first plan: planned once, the answers cell
  // by cell over a quarter of the road (further than the bot follows a plan), are those of a
  // plan made afresh there. (Further on the fresh plan sees more plain road and drifts to the middle.)
  std::vector<SeenObstacle> road = Row(K::Car, {0, 1}, 22.0f);
  for (const SeenObstacle& o : Row(K::SmallBarrier, {0, 1, 2}, 34.0f)) road.push_back(o);
  for (const SeenObstacle& o : Row(K::BiggerBarrier, {0, 1, 2}, 42.0f)) road.push_back(o);
  TrackAhead track{road, {}};
  for (float z = 14.0f; z < 20.0f; z += 2.0f) track.pickups.push_back({-2.5f, 0.8f, z, 1.0f});
  Road first, fresh;
  BuildRoad(track, 10.0f, 10.0f, 16.0f, first);
  Planner planner, again;
  planner.Solve(first, {1, 16.0f, false});
  int moves = 0;
  for (int cell = 0; cell <= kCells / 4; ++cell) {
    const float z = 10.0f + static_cast<float>(cell) * kCell;
    BuildRoad(track, z, z, 16.0f, fresh);
    again.Solve(fresh, {1, 16.0f, false});
    for (int lane = 0; lane < 3; ++lane) {
      SCOPED_TRACE(testing::Message() << "cell " << cell << ", lane " << lane);
      const Plan followed = planner.At(cell, lane), planned = again.At(0, lane);
      EXPECT_EQ(followed.move, planned.move) << MoveName(followed.move) << " against " << MoveName(planned.move);
      EXPECT_EQ(followed.safe(), planned.safe());
      if (!planned.safe()) {
        EXPECT_EQ(followed.reach, planned.reach) << "the crash foreseen in the same cell";
      }
      moves += followed.move != Move::None;
    }
  }
  EXPECT_GT(moves, 3) << "the rows asked for moves";
}

TEST(BotDecide, SkippingHopelessJumpsPlansAsTryingEveryJumpDoes) {
  using K = ObstacleKind;
  // Roads of every kind of obstacle, coins in lines and on roofs, and items worth more than
  // coins, laid out by a fixed draw; each planned by both searches from a few starts, runners
  // plain and on super sneakers, slow and fast.
  const K kinds[] = {K::Car, K::LowTrain, K::MovingTrain, K::SmallBarrier, K::BigBarrier,
                     K::BiggerBarrier, K::BridgeLeft, K::BridgeRight, K::PowerPole, K::Bridge};
  unsigned draw = 12345u;
  const auto next = [&](unsigned n) {
    draw = draw * 1664525u + 1013904223u;
    return (draw >> 8) % n;
  };
  int compared = 0, jumps = 0;
  for (int r = 0; r < 12; ++r) {
    TrackAhead track{{}, {}};
    for (float z = 18.0f; z < 100.0f; z += 6.0f + static_cast<float>(next(10))) {
      for (int lane = 0; lane < 3; ++lane) {
        if (next(3) == 0) continue;
        const K kind = kinds[next(std::size(kinds))];
        const float x = kind == K::PowerPole ? (lane < 2 ? -1.25f : 1.25f) : -2.5f + 2.5f * static_cast<float>(lane);
        track.obstacles.push_back({kind, x, z + static_cast<float>(next(4))});
      }
      const float lineX = -2.5f + 2.5f * static_cast<float>(next(3));
      const float lineY = next(4) == 0 ? 4.9f : 0.8f;
      for (int i = 0; i < 5; ++i) track.pickups.push_back({lineX, lineY, z + 1.0f + 1.5f * static_cast<float>(i), 1.0f});
      if (next(3) == 0) track.pickups.push_back({-2.5f + 2.5f * static_cast<float>(next(3)), 0.8f, z + 3.0f, next(2) ? 12.0f : 8.0f});
    }
    const RunnerNow runner{1, r % 2 ? 24.0f : 16.0f, r % 3 == 2};
    for (const float start : {0.0f, 7.3f, 15.0f}) {
      Road road;
      BuildRoad(track, start, start, runner.speed, road);
      Planner fast, every(true);
      fast.Solve(road, runner);
      every.Solve(road, runner);
      for (int cell = 0; cell < kCells; ++cell)
        for (int lane = 0; lane < 3; ++lane) {
          const Plan a = fast.At(cell, lane), b = every.At(cell, lane);
          SCOPED_TRACE(testing::Message() << "road " << r << ", start " << start << ", cell " << cell << ", lane " << lane);
          ASSERT_EQ(a.move, b.move) << MoveName(a.move) << " against " << MoveName(b.move);
          ASSERT_EQ(a.reach, b.reach);
          ASSERT_EQ(a.sideDelay, b.sideDelay);
          ASSERT_EQ(a.value, b.value);
          ++compared;
          jumps += b.move == Move::Jump || b.move == Move::JumpLeft || b.move == Move::JumpRight;
        }
    }
  }
  EXPECT_EQ(compared, 12 * 3 * kCells * 3);
  EXPECT_GT(jumps, 50) << "the roads asked for jumps";
}

TEST(BotView, TheRoadInViewChangesWithWhatComesIntoItNotWithTheRunnersRun) {
  using K = ObstacleKind;
  // A moving train 40 ahead (driving at 8 toward a runner at 16), a barrier and coins.
  TrackAhead track{{{K::MovingTrain, 0.0f, 40.0f}, {K::SmallBarrier, 2.5f, 30.0f}}, {}};
  for (float z = 12.0f; z < 20.0f; z += 2.0f) track.pickups.push_back({-2.5f, 0.8f, z, 1.0f});
  std::vector<ViewItem> planned, now;
  ListView(track, 0.0f, 16.0f, true, planned);
  // Half a second on: the runner 8 on, the train 4 nearer, the first coin taken (the look reads
  // coins from 13 on).
  TrackAhead later = track;
  later.obstacles[0].z -= 4.0f;
  later.pickups.erase(later.pickups.begin());
  ListView(later, 8.0f, 16.0f, true, now);
  EXPECT_TRUE(SameView(planned, now, -6.0f, 13.0f, 82.0f));
  // What lies beyond the planned view waits for the next plan; what comes into it does not.
  later.pickups.push_back({0.0f, 0.8f, 85.0f, 1.0f});
  ListView(later, 8.0f, 16.0f, true, now);
  EXPECT_TRUE(SameView(planned, now, -6.0f, 13.0f, 82.0f));
  for (const SeenPickup extra : {SeenPickup{0.0f, 0.8f, 50.0f, 1.0f}, SeenPickup{-2.5f, 0.8f, 16.1f, 1.0f}}) {
    TrackAhead more = later;
    more.pickups.push_back(extra);
    ListView(more, 8.0f, 16.0f, true, now);
    EXPECT_FALSE(SameView(planned, now, -6.0f, 13.0f, 82.0f)) << extra.z;
  }
  // A coin gone from ahead, a train that did not drive as foreseen, a barrier moved.
  TrackAhead gone = later;
  gone.pickups.pop_back();
  gone.pickups.pop_back();
  ListView(gone, 8.0f, 16.0f, true, now);
  EXPECT_FALSE(SameView(planned, now, -6.0f, 13.0f, 82.0f));
  TrackAhead stood = later;
  stood.obstacles[0].z = 40.0f;
  ListView(stood, 8.0f, 16.0f, true, now);
  EXPECT_FALSE(SameView(planned, now, -6.0f, 13.0f, 82.0f));
  TrackAhead moved = later;
  moved.obstacles[1].x = 0.0f;
  ListView(moved, 8.0f, 16.0f, true, now);
  EXPECT_FALSE(SameView(planned, now, -6.0f, 13.0f, 82.0f));
}

// ---- The soak's judgement ---------------------------------------------------------------------

std::vector<SoakSample> Samples(double objects, double perMinute, double noise) {
  std::vector<SoakSample> out;
  for (int m = 1; m <= 20; ++m) {
    const double swing = (m % 3 == 0) ? noise : 0.0;  // a coin trail now and then
    out.push_back({static_cast<double>(m), objects + perMinute * m + swing, 14.0, 40.0 + swing * 0.5, 60000.0});
  }
  return out;
}

TEST(SoakGrowth, FlatNoisyReadingsPassAndASteadyRiseFails) {
  EXPECT_FALSE(FindGrowth(Samples(2000.0, 0.0, 800.0), 1.0));
  const std::optional<std::string> leak = FindGrowth(Samples(2000.0, 25.0, 800.0), 1.0);
  ASSERT_TRUE(leak);
  EXPECT_NE(leak->find("live objects"), std::string::npos) << *leak;

  // A rise that stops within the warm-up is the game filling its pools, not a leak.
  std::vector<SoakSample> warm = Samples(2000.0, 0.0, 0.0);
  warm.insert(warm.begin(), {0.5, 500.0, 2.0, 0.0, 30000.0});
  EXPECT_FALSE(FindGrowth(warm, 1.0));

  // Memory that climbs a megabyte a minute.
  std::vector<SoakSample> memory = Samples(2000.0, 0.0, 0.0);
  for (SoakSample& s : memory) s.residentKb += 1024.0 * s.minute;
  const std::optional<std::string> grew = FindGrowth(memory, 1.0);
  ASSERT_TRUE(grew);
  EXPECT_NE(grew->find("resident memory"), std::string::npos) << *grew;
  EXPECT_FALSE(FindGrowth(std::vector<SoakSample>(memory.begin(), memory.begin() + 5), 1.0)) << "too few to judge";
}

}  // namespace
}  // namespace lr::app
