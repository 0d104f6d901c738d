#include "app/bot_plan.h"

#include <algorithm>
#include <cmath>

namespace lr::app {

const char* MoveName(Move move) {
  switch (move) {
    case Move::None: return "none";
    case Move::Left: return "left";
    case Move::Right: return "right";
    case Move::Jump: return "jump";
    case Move::Roll: return "roll";
    case Move::JumpLeft: return "jump-left";
    case Move::JumpRight: return "jump-right";
  }
  return "none";
}

namespace {

// What a way from a cell is worth: how far it survives first, then what it picks up.
struct Worth {
  int reach = 0;
  float value = 0.0f;
};

bool Better(const Worth& a, const Worth& b) { return a.reach != b.reach ? a.reach > b.reach : a.value > b.value + 1e-4f; }

// Where a move ends: alive in a cell and lane standing on its floor, or dead in a cell.
struct Outcome {
  bool alive = false;
  int cell = 0;
  int lane = 0;
  float value = 0.0f;
};

constexpr float kStepUp = 0.6f;   // running: a floor this much higher is a wall, not a slope
constexpr float kStepUpAir = 0.3f;  // from the air: a ramp rising under the runner, not a roof's edge
constexpr float kReach = 1.3f;    // a pickup this close to the runner's centre is taken
constexpr float kMoveCost = 0.35f;
// A jump leaves the bot blind for most of a second and lands where it was aimed twelve units
// back: worth it for a few coins at most.
constexpr float kJumpCost = 50.0f;
constexpr float kFallCost = 50.0f;  // a drop off the roofs: the same
constexpr float kMiddleLane = 0.004f;  // a little for each cell in the middle lane: both ways stay open

class Walker {
 public:
  Walker(const Road& road, const RunnerNow& runner, const MoveTimes& times)
      : road_(road), times_(times), dt_(kCell / std::max(runner.speed, 1.0f)), sneakers_(runner.sneakers) {
    for (std::size_t l = 0; l < 3; ++l) {
      next_[l][kCells] = kCells + kFlightCells + 1;
      for (int c = kCells - 1; c >= 0; --c) {
        const RoadCell& cell = road.lanes[l][static_cast<std::size_t>(c)];
        const bool plain = cell.floor <= kGroundY && cell.clearY == 0.0f;
        next_[l][static_cast<std::size_t>(c)] = plain ? next_[l][static_cast<std::size_t>(c) + 1] : c;
      }
    }
  }

  // Nothing but plain road (pickups aside) in the lane over a flight's length from `cell`.
  bool OpenFrom(int lane, int cell) const {
    return next_[static_cast<std::size_t>(lane)][static_cast<std::size_t>(std::min(cell + 1, kCells))] > cell + kFlightCells;
  }

  const RoadCell& At(int lane, int cell) const {
    return road_.lanes[static_cast<std::size_t>(lane)][static_cast<std::size_t>(cell)];
  }
  float Floor(int lane, int cell) const { return At(lane, cell).floor; }

  static float Take(const RoadCell& c, float y) { return std::fabs(c.pickupY - y) < kReach ? c.pickupValue : 0.0f; }

  // Flight from `cell` at height y going up at vy: it lands on a floor, or meets a wall or a
  // barrier. With `to` another lane, the runner crosses to it from `sideFrom` cells on.
  Outcome Fly(int lane, int cell, float y, float vy, float gravity, bool sneakersRise, int to = -1,
              int sideFrom = 0) const {
    Outcome out{true, cell, lane, 0.0f};
    const int cross = static_cast<int>(std::ceil(times_.laneChange / dt_));
    for (int c = cell + 1; c < kCells; ++c) {
      // One cell of flight: a sneakers jump rises at its speed to height 7, then floats down.
      // The runner meets the cell's walls at the height it comes in at.
      const float enter = y;
      vy += gravity * dt_;
      y += vy * dt_;
      if (sneakersRise && y >= 7.0f) {
        sneakersRise = false;
        vy = 0.0f;
        gravity = -9.8f;
      }
      int at = lane;
      if (to >= 0 && c > cell + sideFrom) {
        const int k = c - cell - sideFrom;
        if (k <= cross) {
          if (road_.poles[static_cast<std::size_t>(std::min(lane, to))][static_cast<std::size_t>(c)] && y < 7.0f)
            return {false, c, lane, out.value};
          const RoadCell& into = At(to, c);
          // From the side, a ramp's or a roof's edge is a bump unless the runner is above it.
          const float low = std::min(enter, y);
          if (low < into.floor - 0.1f || (into.clearY > 0.0f && low < into.clearY + 0.2f)) return {false, c, lane, out.value};
          const RoadCell& from = At(lane, c);
          if (k <= cross / 2 && (low < from.floor - kStepUp || low < from.clearY)) return {false, c, lane, out.value};
          if (k == cross) vy = 0.0f;  // the change's end stops the body, up and down too
          if (k <= cross / 2) continue;
        }
        at = to;
      }
      const RoadCell& here = At(at, c);
      if (enter < here.floor - (c == cell + 1 ? kStepUp : kStepUpAir) || std::min(enter, y) < here.clearY)
        return {false, c, at, out.value};
      out.value += Take(here, y);
      if (vy <= 0.0f && y <= here.floor + 0.05f) return {true, c, at, out.value};
    }
    return {true, kCells, to >= 0 ? to : lane, out.value};
  }

  Outcome Run(int lane, int cell) const {
    const int c = cell + 1;
    if (c >= kCells) return {true, kCells, lane, 0.0f};
    const float y = Floor(lane, cell);
    const RoadCell& next = At(lane, c);
    if (next.floor > y + kStepUp || y < next.clearY) return {false, c, lane, 0.0f};
    if (next.floor < y - 0.3f) {  // off a roof's end
      Outcome fall = Fly(lane, cell, y, 0.0f, times_.fallGravity, false);
      fall.value -= kFallCost;
      return fall;
    }
    return {true, c, lane, Take(next, next.floor) + (lane == 1 ? kMiddleLane : 0.0f)};
  }

  Outcome Jump(int lane, int cell) const {
    const float y = Floor(lane, cell);
    if (sneakers_) return Fly(lane, cell, y, times_.sneakersSpeed, -15.0f, true);
    return Fly(lane, cell, y, times_.jumpSpeed, times_.gravity, false);
  }

  Outcome JumpAside(int lane, int cell, int to, float delay) const {
    if (to < 0 || to > 2) return {false, cell, lane, 0.0f};
    const float y = Floor(lane, cell);
    const int after = static_cast<int>(std::ceil(delay / dt_));
    if (sneakers_) return Fly(lane, cell, y, times_.sneakersSpeed, -15.0f, true, to, after);
    return Fly(lane, cell, y, times_.jumpSpeed, times_.gravity, false, to, after);
  }

  Outcome Roll(int lane, int cell) const {
    if (Floor(lane, cell) > kGroundY + 0.2f) return {false, cell, lane, 0.0f};  // rolls are for the road
    const int cells = static_cast<int>(std::ceil(times_.roll / dt_));
    Outcome out{true, cell, lane, 0.0f};
    for (int c = cell + 1; c <= cell + cells; ++c) {
      if (c >= kCells) return {true, kCells, lane, out.value};
      const RoadCell& here = At(lane, c);
      if (here.floor > kGroundY + 0.2f) return {false, c, lane, out.value};
      if (here.clearY > 0.0f && !here.rollUnder) return {false, c, lane, out.value};
      out.value += Take(here, kGroundY);
    }
    out.cell = cell + cells;
    return out;
  }

  Outcome Change(int lane, int cell, int to) const {
    if (to < 0 || to > 2) return {false, cell, lane, 0.0f};
    const float y = Floor(lane, cell);
    const int cells = static_cast<int>(std::ceil(times_.laneChange / dt_));
    const auto& poles = road_.poles[static_cast<std::size_t>(std::min(lane, to))];
    Outcome out{true, cell, to, 0.0f};
    for (int c = cell + 1; c <= cell + cells; ++c) {
      if (c >= kCells) return {true, kCells, to, out.value};
      if (poles[static_cast<std::size_t>(c)]) return {false, c, lane, out.value};
      const RoadCell& from = At(lane, c);
      const RoadCell& into = At(to, c);
      // A barrier's legs stand at its lane's edges: crossing them low is a bump.
      if (c <= cell + cells / 2 && (from.floor > y + kStepUp || (from.clearY > 0.0f && y < from.clearY + 0.2f)))
        return {false, c, lane, out.value};
      if (into.floor > y + 0.3f || (into.clearY > 0.0f && y < into.clearY + 0.2f)) return {false, c, lane, out.value};
      if (c > cell + cells / 2) out.value += Take(into, y);
    }
    const int end = cell + cells;
    if (Floor(to, end) < y - 0.3f) {  // off the roofs into an open lane
      Outcome fall = Fly(to, end, y, 0.0f, times_.fallGravity, false);
      fall.value += out.value - kFallCost;
      return fall;
    }
    out.cell = end;
    return out;
  }

 private:
  static constexpr int kFlightCells = 64;  // longer than any jump's flight, sneakers' too
  const Road& road_;
  const MoveTimes& times_;
  std::array<std::array<int, kCells + 1>, 3> next_;  // the first cell from here that is not plain road
  float dt_;
  bool sneakers_;
};

}  // namespace

Plan Decide(const Road& road, const RunnerNow& runner, const MoveTimes& times) {
  const Walker walk(road, runner, times);
  // best[c][l]: the worth of the best way on from cell c in lane l, filled from the far end.
  std::array<std::array<Worth, 3>, kCells + 1> best{};
  for (int l = 0; l < 3; ++l) best[kCells][static_cast<std::size_t>(l)] = {kCells, 0.0f};

  const int react = static_cast<int>(std::ceil(times.react * std::max(runner.speed, 1.0f) / kCell));
  const auto worth = [&](Outcome o, float cost) {
    // After a move the runner runs straight on until the bot has seen its end and swiped again.
    for (int i = 0; i < react && o.alive && o.cell < kCells; ++i) {
      const Outcome on = walk.Run(o.lane, o.cell);
      o = {on.alive, on.cell, on.lane, o.value + on.value};
    }
    if (!o.alive) return Worth{o.cell, o.value - cost};
    const Worth& on = best[static_cast<std::size_t>(std::min(o.cell, kCells))][static_cast<std::size_t>(o.lane)];
    return Worth{on.reach, on.value + o.value - cost};
  };
  const auto options = [&](int c, int l, Move* chosen, int* delay) {
    const Outcome run = walk.Run(l, c);
    const Worth& ahead = best[static_cast<std::size_t>(std::min(run.cell, kCells))][static_cast<std::size_t>(run.lane)];
    Worth top = run.alive ? Worth{ahead.reach, ahead.value + run.value} : Worth{run.cell, run.value};
    Move move = Move::None;
    int side = 0;
    const auto consider = [&](Move m, const Outcome& o, int d = 0) {
      const bool jump = m == Move::Jump || m == Move::JumpLeft || m == Move::JumpRight;
      const Worth w = worth(o, jump ? kJumpCost : kMoveCost);
      if (Better(w, top)) {
        top = w;
        move = m;
        side = d;
      }
    };
    consider(Move::Roll, walk.Roll(l, c));
    consider(Move::Left, walk.Change(l, c, l - 1));
    consider(Move::Right, walk.Change(l, c, l + 1));
    consider(Move::Jump, walk.Jump(l, c));
    // A jump with a lane change in the air is for roofs, ramps and barriers: over open road a
    // plain change does the same for less. Its six flights are the dearest part of the walk.
    const int to = l == 0 ? 1 : l == 2 ? 1 : -1;  // the one neighbour of an outer lane
    const bool open = to >= 0 ? walk.OpenFrom(l, c) && walk.OpenFrom(to, c)
                              : walk.OpenFrom(0, c) && walk.OpenFrom(1, c) && walk.OpenFrom(2, c);
    if (!open)
      for (int d = 0; d < static_cast<int>(times.sideDelays.size()); ++d) {
        const float wait = times.sideDelays[static_cast<std::size_t>(d)];
        consider(Move::JumpLeft, walk.JumpAside(l, c, l - 1, wait), d);
        consider(Move::JumpRight, walk.JumpAside(l, c, l + 1, wait), d);
      }
    if (chosen) *chosen = move;
    if (delay) *delay = side;
    return top;
  };

  for (int c = kCells - 1; c >= 1; --c)
    for (int l = 0; l < 3; ++l) best[static_cast<std::size_t>(c)][static_cast<std::size_t>(l)] = options(c, l, nullptr, nullptr);

  Plan plan;
  const Worth now = options(0, std::clamp(runner.lane, 0, 2), &plan.move, &plan.sideDelay);
  plan.reach = now.reach;
  plan.value = now.value;
  return plan;
}

}  // namespace lr::app
