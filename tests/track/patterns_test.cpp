// The obstacle patterns: the chain that builds them, the obstacle primitive's positions,
// the alternating car looks, the moving train's inherited height, the pools, and a way
// through every pattern for a runner who reads the obstacles.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "scenes/track/obstacles.h"
#include "tests/track/track_world.h"
#include "track/patterns.h"

namespace lr::test {
namespace {

using scenes::track::Reading;
using scenes::track::Way;

std::size_t ObstacleCount(const PatternPlan& plan) {
  std::size_t count = 0;
  for (const PatternRow& row : plan.rows) count += row.obstacles.size();
  return count;
}

class Patterns : public TrackWorld {};

TEST_F(Patterns, TheChainBuildsEveryPoolInAboutOneHundredFiftyFrames) {
  LoadTrack();
  Makesupway& g = gen();
  int started = -1, ended = -1;
  for (int frame = 1; frame <= 400 && ended < 0; ++frame) {
    Frames(1);
    if (started < 0 && !g.pool(kFirstPattern).empty()) started = frame;
    if (!g.allemty.empty()) ended = frame;
  }
  ASSERT_GT(started, 0);
  ASSERT_GT(ended, 0);
  EXPECT_GE(ended - started, 140);
  EXPECT_LE(ended - started, 155);

  std::size_t total = 0;
  for (int n = 1; n <= Makesupway::kPoolCount; ++n) {
    const PatternPlan* plan = FindPattern(n);
    EXPECT_EQ(g.pool(n).size(), plan ? ObstacleCount(*plan) : 0u) << n;
    if (n <= 17) total += g.pool(n).size();
  }
  EXPECT_TRUE(g.pool(16).empty());
  ASSERT_EQ(g.allemty.size(), total);
  EXPECT_EQ(g.allemty.front().get(), g.pool(1).front().get());  // pools in number order
  EXPECT_EQ(g.allemty.back().get(), g.pool(17).back().get());

  // The first pattern is built about 1000 behind the road's cursor of the moment, the later
  // ones about 500 behind theirs, along rows 8 apart.
  const ObjectList& first = g.pool(kFirstPattern);
  EXPECT_FLOAT_EQ(first.front()->transform().position().z, 80.0f - 1000.0f + 8.0f);
  for (const Ref<GameObject>& o : g.allemty) {
    EXPECT_LT(o->transform().position().z, -20.0f);
    EXPECT_GT(o->transform().position().z, -1000.0f);
  }
}

TEST_F(Patterns, ObstaclesStandAtTheirKindsPositions) {
  LoadCourse({0.0f, 0.8f, 0.0f});
  Makesupway& g = world->CreateObject("generator").AddComponent<Makesupway>();
  g.makeemtyshipdie1 = world->FindTemplate(scenes::track::kCarLook1);
  g.makeemtyshipdie2 = world->FindTemplate(scenes::track::kCarLook2);
  g.makeemtyship = world->FindTemplate(scenes::track::kLowTrainTemplate);
  g.makeemtyshipdiemuving = world->FindTemplate(scenes::track::kMovingTrainTemplate);
  g.makeembars_smore = world->FindTemplate(scenes::track::kSmallBarrierTemplate);
  g.makeembars_big = world->FindTemplate(scenes::track::kBigBarrierTemplate);
  g.makeembars_biger = world->FindTemplate(scenes::track::kBiggerBarrierTemplate);
  g.makeembridge = world->FindTemplate(scenes::track::kBridgeTemplate);
  g.makeembridgeleft = world->FindTemplate(scenes::track::kBridgeLeftTemplate);
  g.makeembridgerigh = world->FindTemplate(scenes::track::kBridgeRightTemplate);
  g.powerpoles = world->FindTemplate(scenes::track::kPowerPoleTemplate);

  struct Case {
    std::string_view kind;
    stylecreate lane;
    Vec3 at;
  };
  const Case cases[] = {
      {kCar, stylecreate::left, {-2.5f, 1.6f, 5.0f}},
      {kMovingTrain, stylecreate::righ, {2.5f, 1.6f, 5.0f}},  // the car's height
      {kSmallBarrier, stylecreate::betten, {0.0f, 0.5f, 5.0f}},
      {kMovingTrain, stylecreate::left, {-2.5f, 0.5f, 5.0f}},  // the barrier's height
      {kLowTrain, stylecreate::righ, {2.5f, 0.6f, 5.0f}},
      {kBigBarrier, stylecreate::left, {-2.5f, 1.4f, 5.0f}},
      {kBiggerBarrier, stylecreate::righ, {2.5f, 2.0f, 5.0f}},
      {kBridge, stylecreate::betten, {0.0f, 2.4f, 5.0f}},
      {kBridgeLeft, stylecreate::left, {0.0f, 6.0f, 5.0f}},
      {kBridgeRight, stylecreate::righ, {0.0f, 6.0f, 5.0f}},
      {kPowerPole, stylecreate::left, {-1.25f, 2.0f, 5.0f}},
      {kPowerPole, stylecreate::betten, {1.25f, 2.0f, 5.0f}},
      {kPowerPole, stylecreate::righ, {1.25f, 2.0f, 5.0f}},
      {kMovingTrain, stylecreate::betten, {0.0f, 2.0f, 5.0f}},  // after poles, as in pattern 7
  };
  g.locationemty.z = 5.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    const std::size_t before = g.pool(7).size();
    g.createemty(c.kind, c.lane, "mapemty7");
    ASSERT_EQ(g.pool(7).size(), before + 1);
    EXPECT_EQ(g.pool(7).back()->transform().position(), c.at);
  }

  // An unknown kind creates nothing; an unknown pool name creates an obstacle no pool holds.
  const std::size_t objects = world->objectCount();
  g.createemty("makeemtyshipdi", stylecreate::left, "mapemty7");
  EXPECT_EQ(world->objectCount(), objects);
  std::size_t pooled = 0;
  for (int n = 1; n <= Makesupway::kPoolCount; ++n) pooled += g.pool(n).size();
  for (const char* name : {"mapemty21", "mapemty0", "mapemty07", "emty7", "mapemty"}) {
    g.createemty(kSmallBarrier, stylecreate::left, name);
    std::size_t now = 0;
    for (int n = 1; n <= Makesupway::kPoolCount; ++n) now += g.pool(n).size();
    EXPECT_EQ(now, pooled) << name;
  }
  EXPECT_GT(world->objectCount(), objects);
  g.createemty(kSmallBarrier, stylecreate::left, "mapemty20");
  EXPECT_EQ(g.pool(20).size(), 1u);
}

TEST_F(Patterns, CarsComeInRunsOfTenOfEachLook) {
  LoadCourse({0.0f, 0.8f, 0.0f});
  Makesupway& g = world->CreateObject("generator").AddComponent<Makesupway>();
  g.makeemtyshipdie1 = world->FindTemplate(scenes::track::kCarLook1);
  g.makeemtyshipdie2 = world->FindTemplate(scenes::track::kCarLook2);
  for (int car = 1; car <= 31; ++car) {
    g.createemty(kCar, stylecreate::betten, "mapemty1");
    const bool second = (car - 1) % 20 >= 10;
    EXPECT_EQ(g.pool(1).back()->name(), second ? scenes::track::kCarLook2 : scenes::track::kCarLook1) << car;
  }
  EXPECT_EQ(g.cchangeship, 11);
}

TEST_F(Patterns, MovingTrainsTakeTheHeightOfWhatWasPlacedBeforeThem) {
  LoadTrack();
  Frames(kLayoutFrames);
  const std::pair<int, float> pools[] = {{2, 1.6f}, {7, 2.0f}, {14, 1.6f}};
  for (const auto& [number, y] : pools) {
    int movers = 0;
    for (const Ref<GameObject>& o : gen().pool(number)) {
      if (o->name() != scenes::track::kMovingTrainTemplate) continue;
      EXPECT_FLOAT_EQ(o->transform().position().y, y) << number;
      ++movers;
    }
    EXPECT_EQ(movers, number == 2 ? 4 : number == 7 ? 2 : 2) << number;
  }
}

// ---- A way through every pattern ------------------------------------------------------------
// Rows are 8 units long. Trains fill their row, so the roofs of trains in consecutive rows
// join and lane changes between such rows are impossible; anything else is short, with room
// before and after it to change lanes. A runner on the ground passes what its lane's way
// allows; the ramp takes it up to the roofs; on the roofs it runs on, changes to a
// neighbouring roof, jumps a one-row gap to the next roof, or drops to the ground.

enum class Level { Ground, Roof };
using State = std::pair<int, Level>;  // lane, level

struct Cell {
  Way way = Way::Open;
  bool fills = false;
};
using Grid = std::array<std::array<Cell, 3>, kPatternRows + 2>;  // rows 0 and 10 are open road

Grid Read(const PatternPlan& plan) {
  Grid grid{};
  for (const PatternRow& row : plan.rows) {
    for (const PatternObstacle& o : row.obstacles) {
      const Reading reading = scenes::track::ReadObstacle(o.kind, static_cast<int>(o.lane));
      for (int lane = 0; lane < 3; ++lane) {
        Cell& cell = grid[static_cast<std::size_t>(row.row)][static_cast<std::size_t>(lane)];
        const Way way = reading.lanes[static_cast<std::size_t>(lane)];
        if (way == Way::Open) continue;
        cell.way = way;
        cell.fills = reading.fillsRow;
      }
    }
  }
  return grid;
}

bool FromGround(Way way) { return way == Way::Open || way == Way::Jump || way == Way::Roll || way == Way::JumpOrRoll; }
bool HasRoof(const Cell& cell) { return cell.way == Way::Roof || cell.way == Way::Ramp; }

// The states in which a runner can leave the pattern's last row.
std::set<State> Through(const Grid& grid) {
  std::set<State> now;
  for (int lane = 0; lane < 3; ++lane) now.insert({lane, Level::Ground});
  std::set<State> airborne;  // over a gap, landing on the roof of the next row
  for (int r = 1; r <= kPatternRows + 1; ++r) {
    const auto& row = grid[static_cast<std::size_t>(r)];
    std::set<State> in;
    for (const State& s : airborne)
      if (HasRoof(row[static_cast<std::size_t>(s.first)])) in.insert(s);
    airborne.clear();
    for (const auto& [lane, level] : now) {
      const Cell& cell = row[static_cast<std::size_t>(lane)];
      if (level == Level::Ground) {
        if (FromGround(cell.way)) in.insert({lane, Level::Ground});
        if (cell.way == Way::Ramp) in.insert({lane, Level::Roof});
      } else {
        if (HasRoof(cell)) in.insert({lane, Level::Roof});
        else if (FromGround(cell.way)) in.insert({lane, Level::Ground});
        if (!HasRoof(cell) && cell.way != Way::Closed) airborne.insert({lane, Level::Roof});
      }
    }
    // Sideways within the row.
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [lane, level] : std::set<State>(in)) {
        for (const int to : {lane - 1, lane + 1}) {
          if (to < 0 || to > 2) continue;
          const Cell& from = row[static_cast<std::size_t>(lane)];
          const Cell& next = row[static_cast<std::size_t>(to)];
          State reached{-1, Level::Ground};
          if (level == Level::Ground && !from.fills && !next.fills && FromGround(next.way)) reached = {to, Level::Ground};
          if (level == Level::Roof && HasRoof(next)) reached = {to, Level::Roof};
          if (level == Level::Roof && !next.fills && FromGround(next.way)) reached = {to, Level::Ground};
          if (reached.first >= 0 && in.insert(reached).second) grew = true;
        }
      }
    }
    now = in;
    if (now.empty() && airborne.empty()) return {};
  }
  return now;
}

TEST(PatternRoutes, EveryRowOfEveryPatternLeavesAWayThrough) {
  for (const PatternPlan& plan : PatternChain()) {
    SCOPED_TRACE(plan.number);
    const Grid grid = Read(plan);
    for (int r = 1; r <= kPatternRows; ++r) {
      bool open = false;
      for (const Cell& cell : grid[static_cast<std::size_t>(r)]) open = open || cell.way != Way::Closed;
      EXPECT_TRUE(open) << "row " << r;
    }
    EXPECT_FALSE(Through(grid).empty());
  }
}

TEST(PatternRoutes, TheRouteCheckFindsAForcedDeath) {
  PatternPlan wall{99, false, {{3, {{kCar, stylecreate::left}, {kCar, stylecreate::betten}, {kCar, stylecreate::righ}}, {}}}, 0};
  EXPECT_TRUE(Through(Read(wall)).empty());
  PatternPlan crossing{98, false,
                       {{2, {{kCar, stylecreate::left}, {kCar, stylecreate::righ}}, {}},
                        {3, {{kCar, stylecreate::betten}, {kCar, stylecreate::righ}}, {}}},
                       0};
  EXPECT_TRUE(Through(Read(crossing)).empty());  // no room to change lanes between joined trains
  crossing.rows.push_back({1, {{kLowTrain, stylecreate::betten}}, {}});
  EXPECT_FALSE(Through(Read(crossing)).empty());  // up the ramp and along the roofs
}

}  // namespace
}  // namespace lr::test
