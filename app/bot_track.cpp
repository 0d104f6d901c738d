/*
 * Turns the objects standing on the track into the grid of lanes and cells that the planner walks.
 * ReadTrack collects the obstacles and pickups in a stretch of z, and BuildRoad lays that list
 * over the cells counted from startZ: trains and towers as floor heights, barriers as heights to
 * clear, poles as marks kept apart from the lanes. ListView and SameView reduce the same list to
 * sorted positions, so that two looks at the track can be compared without building a road.
 * Nothing is kept between calls; the caller owns the lists and the road, and they are refilled in
 * place.
 */
#include "app/bot_track.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "scenes/track/coins.h"
#include "scenes/track/items.h"
#include "scenes/track/obstacles.h"
#include "track/Shipmuving.h"
#include "track/track_geometry.h"

namespace lr::app {

namespace st = scenes::track;

// Matches whole names. No match sends See on to its pickup tests.
std::optional<ObstacleKind> ObstacleKindOf(std::string_view name) {
  if (name == st::kCarLook1 || name == st::kCarLook2) return ObstacleKind::Car;
  if (name == st::kLowTrainTemplate) return ObstacleKind::LowTrain;
  if (name == st::kMovingTrainTemplate) return ObstacleKind::MovingTrain;
  if (name == st::kSmallBarrierTemplate) return ObstacleKind::SmallBarrier;
  if (name == st::kBigBarrierTemplate) return ObstacleKind::BigBarrier;
  if (name == st::kBiggerBarrierTemplate) return ObstacleKind::BiggerBarrier;
  if (name == st::kBridgeTemplate || name == st::kHighBridgeTemplate) return ObstacleKind::Bridge;
  if (name == st::kBridgeLeftTemplate) return ObstacleKind::BridgeLeft;
  if (name == st::kBridgeRightTemplate) return ObstacleKind::BridgeRight;
  if (name == st::kPowerPoleTemplate) return ObstacleKind::PowerPole;
  return std::nullopt;
}

const char* ObstacleWords(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Car: return "a train car";
    case ObstacleKind::LowTrain: return "a low train";
    case ObstacleKind::MovingTrain: return "a moving train";
    case ObstacleKind::SmallBarrier: return "a small barrier";
    case ObstacleKind::BigBarrier: return "a big barrier";
    case ObstacleKind::BiggerBarrier: return "a tall barrier";
    case ObstacleKind::Bridge: return "a bridge";
    case ObstacleKind::BridgeLeft:
    case ObstacleKind::BridgeRight: return "a bridge's tower";
    case ObstacleKind::PowerPole: return "a power pole";
  }
  // Reached only by a value outside the enum: the switch has no default, so a compiler can warn
  // when a new kind lacks its words.
  return "something";
}

// An x exactly on a lane's edge counts as the middle lane. The result is always 0, 1 or 2, which
// Raise and Bar rely on, as they index the lanes unchecked.
int LaneOf(float x) { return x < -kHalfLane ? 0 : x > kHalfLane ? 2 : 1; }

namespace {

// Worth to the bot: items above coins, keys (revives) and boards (a crash forgiven) most.
float PickupValue(std::string_view name) {
  if (name == st::kKeyTemplate || name == st::kBoardTemplate) return 12.0f;
  if (name == st::kBoxTemplate || name == st::kMagnetTemplate || name == st::kDoubleCoinsTemplate) return 8.0f;
  if (name == st::kJetpackTemplate || name == st::kLongJetpackTemplate) return 8.0f;
  if (name == st::kSneakersTemplate) return 2.0f;  // its long jumps are harder to time
  return 0.0f;
}

// The range is tested on the object's own position, which for a train is its centre: a train
// reaching into the range with its centre outside is left out, so the range has to allow for half
// a train's length.
void See(const GameObject& object, float fromZ, float toZ, TrackAhead& out) {
  const Vec3 at = object.transform().position();
  if (at.z < fromZ || at.z > toZ) return;
  if (const std::optional<ObstacleKind> kind = ObstacleKindOf(object.name())) {
    out.obstacles.push_back({*kind, at.x, at.z});
  } else if (object.CompareTag("coin")) {
    out.pickups.push_back({at.x, at.y, at.z, 1.0f});
  } else if (const float value = PickupValue(object.name()); value > 0.0f) {
    out.pickups.push_back({at.x, at.y, at.z, value});
  }
}

}  // namespace

void ReadTrack(const World& world, float fromZ, float toZ, TrackAhead& out) {
  out.obstacles.clear();
  out.pickups.clear();
  for (std::size_t i = 0; i < world.rootCount(); ++i) {  // in place: the bot looks every frame
    const GameObject* root = world.rootAt(i);
    if (root == nullptr || !root->activeInHierarchy()) continue;
    if (root->name() == "maphd") {
      for (int i = 0; i < root->childCount(); ++i)
        if (const GameObject* child = root->child(i); child && child->activeInHierarchy()) See(*child, fromZ, toZ, out);
      continue;
    }
    See(*root, fromZ, toZ, out);
  }
}

// ---- Laying out the road ---------------------------------------------------------------------

namespace {

constexpr float kRunnerRadius = 0.46f;
constexpr float kMargin = 0.3f;               // a little more room than the runner's capsule needs
constexpr float kRunnerBottom = 0.965f;       // from its centre, standing
constexpr float kComesNear = 50.0f;           // a moving train starts when the runner is this close

struct Span {
  int from, to;  // cells, inclusive; empty when from > to
};

// Both ends round down, so a cell touched in part is taken whole: 2.3 to 4.7 cells gives 2 to 4. A
// stretch wholly off the grid comes out empty: -3.5 to -0.2 gives from 0, to -1, and the loops
// over it do nothing.
Span Cells(float z0, float z1, float startZ) {
  const float a = (z0 - startZ) / kCell;
  const float b = (z1 - startZ) / kCell;
  return {std::max(0, static_cast<int>(std::floor(a))), std::min(kCells - 1, static_cast<int>(std::floor(b)))};
}

// Where, along the runner's road, it meets a point of a train that drives toward it.
float Meet(float point, float trainCentre, float runnerZ, float speed) {
  // The train stands until the runner is kComesNear from its centre, then both close in at speed +
  // u. With the runner at 0 doing 16 and the centre at 130, the runner is at 80 when it starts;
  // were u also 16, they would meet the centre at 80 + 16 * 50 / 32 = 105. The speed must be above
  // zero.
  const float u = Shipmuving::kSpeed;
  const float wait = std::max(0.0f, (trainCentre - kComesNear - runnerZ) / speed);
  const float runnerThen = runnerZ + speed * wait;
  return runnerThen + speed * (point - runnerThen) / (speed + u);
}

// Keeps the higher floor where things overlap, so the order of the obstacles does not matter.
void Raise(Road& road, int lane, Span span, float floor) {
  for (int c = span.from; c <= span.to; ++c) {
    RoadCell& cell = road.lanes[static_cast<std::size_t>(lane)][static_cast<std::size_t>(c)];
    cell.floor = std::max(cell.floor, floor);
  }
}

void Bar(Road& road, int lane, Span span, float top, bool rollUnder) {
  for (int c = span.from; c <= span.to; ++c) {
    RoadCell& cell = road.lanes[static_cast<std::size_t>(lane)][static_cast<std::size_t>(c)];
    // Read before clearY is raised, since a clearY of 0 is what marks a cell without a bar. The
    // first bar sets rollUnder; after that, one bar that can't be rolled under rules it out for
    // the cell.
    const bool first = cell.clearY == 0.0f;
    // The height the runner's centre must reach: for a top of 0.9, 0.9 + 0.965 + 0.15 = 2.015.
    cell.clearY = std::max(cell.clearY, top + kRunnerBottom + 0.15f);
    cell.rollUnder = first ? rollUnder : cell.rollUnder && rollUnder;
  }
}

void LayTrain(Road& road, const SeenObstacle& o, float runnerZ, float startZ, float speed) {
  const int lane = LaneOf(o.x);
  const float half = st::kTrainLength * 0.5f;
  float front = o.z - half, back = o.z + half;
  if (o.kind == ObstacleKind::MovingTrain) {
    // Both ends are moved to their meeting points, so a train coming on takes up less of the
    // runner's road than its length: half of it if both go equally fast.
    front = Meet(front, o.z, runnerZ, speed);
    back = Meet(back, o.z, runnerZ, speed);
  }
  Raise(road, lane, Cells(front - kRunnerRadius - kMargin, back, startZ), kRoofY);
  if (o.kind != ObstacleKind::LowTrain) return;
  // The ramp: from the road up to the roof over its length, a little ahead of where it starts
  // so that the runner is never taken for inside it.
  const float rampStart = front - st::kRampLength;
  for (int c = Cells(rampStart, front, startZ).from; c <= Cells(rampStart, front, startZ).to; ++c) {
    // The height is taken at the cell's far edge, the ramp's highest point in it; the clamp holds
    // the last cell, whose edge may lie past the front, at the roof. The roof laid above already
    // begins 0.76 before the front, and Raise keeps it there.
    const float z = startZ + (static_cast<float>(c) + 1.0f) * kCell;
    const float rise = std::clamp((z - rampStart) / st::kRampLength, 0.0f, 1.0f);
    Raise(road, lane, {c, c}, kGroundY + rise * (kRoofY - kGroundY));
  }
}

}  // namespace

void ListView(const TrackAhead& track, float runnerZ, float speed, bool pickups, std::vector<ViewItem>& out) {
  out.clear();
  for (const SeenObstacle& o : track.obstacles) {
    // The meeting point stays put while the runner and a driving train close in at steady speeds,
    // and also while the train still waits. Its present z would make the view differ at every
    // look.
    const float z = o.kind == ObstacleKind::MovingTrain ? Meet(o.z, o.z, runnerZ, speed) : o.z;
    out.push_back({static_cast<int>(o.kind), o.x, z});
  }
  if (pickups)
    for (const SeenPickup& p : track.pickups) out.push_back({-1, p.x, p.z});
  // SameView pairs the items by their place in the list, so both lists need this order. Pickups,
  // with kind -1, come first.
  std::sort(out.begin(), out.end(), [](const ViewItem& a, const ViewItem& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.x != b.x ? a.x < b.x : a.z < b.z;
  });
}

bool SameView(const std::vector<ViewItem>& before, const std::vector<ViewItem>& now, float fromZ, float pickupsFromZ,
              float toZ) {
  constexpr float kNear = 0.05f;
  // Pickups have a near limit of their own. An item that has slipped over a limit in just one of
  // the lists counts as a change.
  const auto counts = [&](const ViewItem& v) { return v.z >= (v.kind < 0 ? pickupsFromZ : fromZ) && v.z <= toZ; };
  std::size_t i = 0, j = 0;
  for (;;) {
    while (i < before.size() && !counts(before[i])) ++i;
    while (j < now.size() && !counts(now[j])) ++j;
    // Tested after the skipping, so items out of range left at a list's end don't matter; one more
    // item within range in either list does.
    if (i == before.size() || j == now.size()) return i == before.size() && j == now.size();
    const ViewItem& a = before[i];
    const ViewItem& b = now[j];
    if (a.kind != b.kind || std::fabs(a.x - b.x) > kNear || std::fabs(a.z - b.z) > kNear) return false;
    ++i, ++j;
  }
}

void BuildRoad(const TrackAhead& track, float runnerZ, float startZ, float speed, Road& road) {
  // Needed because Raise, Bar and the pickup values only build on what a cell already holds.
  road = Road{};
  const float pad = kRunnerRadius + kMargin;
  for (const SeenObstacle& o : track.obstacles) {
    switch (o.kind) {
      case ObstacleKind::Car:
      case ObstacleKind::MovingTrain:
      case ObstacleKind::LowTrain: LayTrain(road, o, runnerZ, startZ, speed); break;
      // Widened on both sides by the runner's radius and margin: 0.15 + 0.76 = 0.91 each way from
      // the barrier's centre.
      case ObstacleKind::SmallBarrier: Bar(road, LaneOf(o.x), Cells(o.z - 0.15f - pad, o.z + 0.15f + pad, startZ), 0.9f, false); break;
      case ObstacleKind::BigBarrier: Bar(road, LaneOf(o.x), Cells(o.z - 0.15f - pad, o.z + 0.15f + pad, startZ), 1.8f, true); break;
      case ObstacleKind::BiggerBarrier: Bar(road, LaneOf(o.x), Cells(o.z - 0.15f - pad, o.z + 0.15f + pad, startZ), 3.5f, true); break;
      case ObstacleKind::Bridge: break;  // its deck is far above every runner
      case ObstacleKind::BridgeLeft: Raise(road, 0, Cells(o.z - 1.5f - pad, o.z + 1.5f, startZ), kNoWay); break;
      case ObstacleKind::BridgeRight: Raise(road, 2, Cells(o.z - 1.5f - pad, o.z + 1.5f, startZ), kNoWay); break;
      case ObstacleKind::PowerPole: {
        const Span span = Cells(o.z - 0.15f - pad, o.z + 0.15f + pad, startZ);
        // A pole marks one of two boundaries by the side it stands on, and leaves the lanes' own
        // cells as they are.
        auto& boundary = road.poles[o.x < 0.0f ? 0 : 1];
        for (int c = span.from; c <= span.to; ++c) boundary[static_cast<std::size_t>(c)] = true;
        break;
      }
    }
  }
  for (const SeenPickup& p : track.pickups) {
    const Span span = Cells(p.z, p.z, startZ);
    if (span.from > span.to) continue;
    RoadCell& cell = road.lanes[static_cast<std::size_t>(LaneOf(p.x))][static_cast<std::size_t>(span.from)];
    cell.pickupY = p.y;
    // Values in one cell add up, two coins making 2, while the height is that of the last pickup
    // listed.
    cell.pickupValue += p.value;
  }
}

}  // namespace lr::app
