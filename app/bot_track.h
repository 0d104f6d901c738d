#pragma once
// The bot's eyes: what stands on the track ahead of the runner, read from the scene's
// objects by their names and tags, and laid out as a road of short cells per lane that the
// bot's planner walks.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/world.h"

namespace lr::app {

// ---- What the track holds ----------------------------------------------------------------------

enum class ObstacleKind { Car, LowTrain, MovingTrain, SmallBarrier, BigBarrier, BiggerBarrier, Bridge, BridgeLeft, BridgeRight, PowerPole };

// The kind an object is by its name (the template it was made from); nothing for other objects.
std::optional<ObstacleKind> ObstacleKindOf(std::string_view name);
const char* ObstacleWords(ObstacleKind kind);  // "a car", "a small barrier", ... for the summary

struct SeenObstacle {
  ObstacleKind kind;
  float x;  // centre across the track (lanes at -2.5, 0, 2.5; poles stand between them)
  float z;  // centre along it
};

struct SeenPickup {
  float x, y, z;
  float value;  // what the bot thinks it is worth: a coin 1, an item more
};

struct TrackAhead {
  std::vector<SeenObstacle> obstacles;
  std::vector<SeenPickup> pickups;
};

// Everything shown whose z lies in [fromZ, toZ]: the roots named after obstacle and item
// templates, the coins (tag "coin"), and the tutorial road's obstacles (children of "maphd").
void ReadTrack(const World& world, float fromZ, float toZ, TrackAhead& out);

// ---- The road as the planner sees it -----------------------------------------------------------
// Cell 0 starts where the runner will be when a move scripted now takes effect; cells are
// kCell units long. Moving trains are laid where the runner will meet them.

inline constexpr float kCell = 0.5f;
inline constexpr int kCells = 160;        // 80 units ahead
inline constexpr float kGroundY = 0.8f;   // the runner's centre standing on the road
inline constexpr float kRoofY = 4.1f;     // ... on a train's roof
inline constexpr float kNoWay = 99.0f;    // a floor no runner stands on: a tower

struct RoadCell {
  float floor = kGroundY;   // where the runner's centre stands here (roofs and ramps raise it)
  float clearY = 0.0f;      // a barrier: the runner's centre must be above this to pass over it
  bool rollUnder = false;   // ... or it can be rolled under
  float pickupY = -100.0f;  // the height of a pickup here, if any
  float pickupValue = 0.0f;
};

struct Road {
  std::array<std::array<RoadCell, kCells>, 3> lanes;
  std::array<std::array<bool, kCells>, 2> poles{};  // between lanes 0|1 and 1|2
};

// Lays `track` out from `startZ` (the runner's z plus what it covers before a move takes
// effect), for a runner at `runnerZ` running `speed` units a second.
void BuildRoad(const TrackAhead& track, float runnerZ, float startZ, float speed, Road& road);

int LaneOf(float x);  // the nearest lane: 0, 1, 2

// ---- Telling a road from the one planned -------------------------------------------------------
// What stands in view, as it stays while the runner runs on toward it: a moving train by where
// the runner meets its centre.

struct ViewItem {
  int kind;  // an ObstacleKind, or -1 for a pickup
  float x, z;
};

// The items of `track` (its pickups too unless `pickups` is false), in the order SameView reads.
void ListView(const TrackAhead& track, float runnerZ, float speed, bool pickups, std::vector<ViewItem>& out);

// `now` holds what `before` held with z in [fromZ, toZ] (pickups from `pickupsFromZ`), within a
// twentieth of a unit, and nothing more there. What lies beyond `toZ` (the far end of the view
// a plan was made from) waits for the next plan.
bool SameView(const std::vector<ViewItem>& before, const std::vector<ViewItem>& now, float fromZ, float pickupsFromZ,
              float toZ);

}  // namespace lr::app
