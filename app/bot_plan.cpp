#include "app/bot_plan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/bot_paths.h"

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
constexpr float kSneakersTop = 7.0f;   // a super-sneakers jump rises to this height, then floats down
constexpr float kSneakersFloat = -9.8f;
constexpr float kSneakersGravity = -15.0f;

constexpr std::size_t kDelays = std::tuple_size_v<decltype(MoveTimes::sideDelays)>;

// A jump's paths: straight up and down, and with the lane change after each side delay.
struct JumpPaths {
  CellPath up;
  std::array<CellPath, kDelays> aside;
};

HeightTrack::Motion JumpMotion(const MoveTimes& times, float sneakersFrom, float stopAt) {
  HeightTrack::Motion m{times.jumpSpeed, times.gravity, times.step, stopAt};
  if (sneakersFrom > -1e8f) {
    m.vy = times.sneakersSpeed;
    m.gravity = kSneakersGravity;
    m.topAt = kSneakersTop - sneakersFrom;
    m.topGravity = kSneakersFloat;
  }
  return m;
}

// `sneakersFrom`: the start's height of a super-sneakers jump (its top is a height, not a rise);
// below -1e8 for an ordinary jump.
void MakeJumpPaths(const MoveTimes& times, float cellSeconds, float sneakersFrom, JumpPaths& out) {
  out.up.Sample(HeightTrack(JumpMotion(times, sneakersFrom, -1.0f)), cellSeconds);
  for (std::size_t d = 0; d < kDelays; ++d)
    out.aside[d].Sample(HeightTrack(JumpMotion(times, sneakersFrom, times.sideDelays[d] + times.laneChange)), cellSeconds);
}

// Super-sneakers jumps by the height they start from.
struct SneakersPaths {
  float from;
  JumpPaths paths;
};

// The moves' paths for the speed and timings they were made for.
struct Paths {
  float speed = -1.0f;
  MoveTimes times;
  JumpPaths jump;
  CellPath fall;
  std::vector<SneakersPaths> sneakers;

  void Make(float newSpeed, const MoveTimes& newTimes) {
    if (newSpeed == speed && newTimes == times) return;
    speed = newSpeed;
    times = newTimes;
    const float cellSeconds = kCell / speed;
    MakeJumpPaths(times, cellSeconds, -1e9f, jump);
    fall.Sample(HeightTrack({0.0f, times.fallGravity, times.step}), cellSeconds);
    sneakers.clear();
  }

  const JumpPaths& SneakersFrom(float y) {
    for (const SneakersPaths& s : sneakers)
      if (s.from == y) return s.paths;
    if (sneakers.size() >= 64) sneakers.clear();  // ramps give many heights; only a few at a time
    sneakers.push_back({y, {}});
    MakeJumpPaths(times, kCell / speed, y, sneakers.back().paths);
    return sneakers.back().paths;
  }
};

class Walker {
 public:
  Walker(const Road& road, const RunnerNow& runner, const MoveTimes& times, Paths& paths)
      : road_(road), paths_(paths), sneakers_(runner.sneakers) {
    const float dt = kCell / std::max(runner.speed, 1.0f);
    cross_ = static_cast<int>(std::ceil(times.laneChange / dt));
    rollCells_ = static_cast<int>(std::ceil(times.roll / dt));
    for (std::size_t d = 0; d < kDelays; ++d) after_[d] = static_cast<int>(std::ceil(times.sideDelays[d] / dt));
    react_ = static_cast<int>(std::ceil(times.react * std::max(runner.speed, 1.0f) / kCell));
    for (std::size_t l = 0; l < 3; ++l) {
      solid_[l][kCells] = kCells + kFlightCells + 1;
      event_[l][kCells] = kCells;
      for (int c = kCells - 1; c >= 0; --c) {
        const std::size_t i = static_cast<std::size_t>(c);
        const RoadCell& cell = road.lanes[l][i];
        const bool plain = cell.floor <= kGroundY && cell.clearY == 0.0f;
        solid_[l][i] = plain ? solid_[l][i + 1] : c;
        event_[l][i] = plain && cell.pickupValue == 0.0f ? event_[l][i + 1] : c;
        const bool level = cell.clearY == 0.0f && cell.pickupValue == 0.0f;
        const bool same = c + 1 < kCells && level_[l][i + 1] > c && road.lanes[l][i + 1].floor == cell.floor;
        level_[l][i] = !level ? c - 1 : same ? level_[l][i + 1] : c;
      }
    }
    for (std::size_t b = 0; b < 2; ++b) {
      pole_[b][kCells] = kCells;
      for (int c = kCells - 1; c >= 0; --c)
        pole_[b][static_cast<std::size_t>(c)] = road.poles[b][static_cast<std::size_t>(c)] ? c : pole_[b][static_cast<std::size_t>(c) + 1];
    }
    // What rolls and lane changes from the road's floor meet, for every cell at once: the tests
    // are those of the cell-by-cell walk in Roll and Change, made with y = kGroundY.
    constexpr float y = kGroundY;
    for (std::size_t l = 0; l < 3; ++l) {
      groundTaken_[l][0] = 0.0f;
      for (std::size_t c = 0; c < kCells; ++c) groundTaken_[l][c + 1] = groundTaken_[l][c] + Take(road.lanes[l][c], y);
      rollStop_[l][kCells] = kCells;
      for (int c = kCells - 1; c >= 0; --c) {
        const RoadCell& here = road.lanes[l][static_cast<std::size_t>(c)];
        const bool stops = here.floor > kGroundY + 0.2f || (here.clearY > 0.0f && !here.rollUnder);
        rollStop_[l][static_cast<std::size_t>(c)] = stops ? c : rollStop_[l][static_cast<std::size_t>(c) + 1];
      }
    }
    for (int lane = 0; lane < 3; ++lane)
      for (const int to : {lane - 1, lane + 1}) {
        if (to < 0 || to > 2) continue;
        const std::size_t way = Way(lane, to);
        const auto& poles = road.poles[static_cast<std::size_t>(std::min(lane, to))];
        changeStop_[way][0][kCells] = changeStop_[way][1][kCells] = kCells;
        for (int c = kCells - 1; c >= 0; --c) {
          const std::size_t i = static_cast<std::size_t>(c);
          const RoadCell& from = road.lanes[static_cast<std::size_t>(lane)][i];
          const RoadCell& into = road.lanes[static_cast<std::size_t>(to)][i];
          const bool intoStops = poles[i] || into.floor > y + 0.3f || (into.clearY > 0.0f && y < into.clearY + 0.2f);
          const bool fromStops = from.floor > y + kStepUp || (from.clearY > 0.0f && y < from.clearY + 0.2f);
          changeStop_[way][0][i] = intoStops || fromStops ? c : changeStop_[way][0][i + 1];
          changeStop_[way][1][i] = intoStops ? c : changeStop_[way][1][i + 1];
          // In the air, from the side: a ramp's or a roof's edge is a bump unless the runner is
          // above it; in the crossing's first half, so is what stands in the lane it leaves.
          const float intoLow = std::max(into.floor - 0.1f, into.clearY > 0.0f ? into.clearY + 0.2f : -1e9f);
          sideLow_[way][1][i] = intoLow;
          sideLow_[way][0][i] = std::max({intoLow, from.floor - kStepUp, from.clearY});
        }
      }
  }

  bool OnRoad(int lane, int cell) const { return Floor(lane, cell) <= kGroundY; }
  // Nothing but plain road (pickups aside) in the lane over the `cells` after `cell`.
  bool Clear(int lane, int cell, int cells) const {
    return solid_[static_cast<std::size_t>(lane)][static_cast<std::size_t>(std::min(cell + 1, kCells))] > cell + cells;
  }
  // Nothing but plain road (pickups aside) in the lane over a flight's length from `cell`.
  bool OpenFrom(int lane, int cell) const {
    return solid_[static_cast<std::size_t>(lane)][static_cast<std::size_t>(std::min(cell + 1, kCells))] > cell + kFlightCells;
  }
  // The first cell from `cell` on (to kCells) with more than plain road in the lane: a floor, a
  // barrier or a pickup.
  int NextEvent(int lane, int cell) const {
    return event_[static_cast<std::size_t>(lane)][static_cast<std::size_t>(std::min(cell, kCells))];
  }

  const RoadCell& At(int lane, int cell) const {
    return road_.lanes[static_cast<std::size_t>(lane)][static_cast<std::size_t>(cell)];
  }
  float Floor(int lane, int cell) const { return At(lane, cell).floor; }

  static float Take(const RoadCell& c, float y) { return std::fabs(c.pickupY - y) < kReach ? c.pickupValue : 0.0f; }

  // Flight from `cell` at height y along `path`: it lands on a floor, or meets a wall or a
  // barrier. With `to` another lane, the runner crosses to it from `sideFrom` cells on. Only
  // the cells with something on them are looked at; over plain road the path's own landing
  // stands.
  Outcome Fly(int lane, int cell, float y, const CellPath& path, int to = -1, int sideFrom = 0) const {
    Outcome out{true, cell, lane, 0.0f};
    const int end = to >= 0 ? to : lane;
    const auto rise = [&](int k) { return y + path.rise[static_cast<std::size_t>(std::min(k, kPathCells))]; };
    const auto falling = [&](int k) { return path.falling[static_cast<std::size_t>(std::min(k, kPathCells))]; };
    // One cell with something on it, flown over in lane `at`; true when the flight ends there.
    const auto visit = [&](int at, int k) {
      const int c = cell + k;
      const float enter = rise(k - 1), now = rise(k);
      const RoadCell& here = At(at, c);
      if (enter < here.floor - (k == 1 ? kStepUp : kStepUpAir) || std::min(enter, now) < here.clearY) {
        out = {false, c, at, out.value};
        return true;
      }
      out.value += Take(here, now);
      if (falling(k) && now <= here.floor + 0.05f) {
        out = {true, c, at, out.value};
        return true;
      }
      return false;
    };
    // Cells k in [from, last] of one lane: a barrier's or a pickup's cell by itself; a stretch of
    // one floor by its first cell, where it may meet a wall, and where the flight comes down.
    const auto straight = [&](int at, int from, int last) __attribute__((always_inline)) {
      for (int k = from; k <= last;) {
        const int c = cell + k;
        if (c >= kCells || k > kPathCells) {
          out = {true, kCells, end, out.value};
          return true;
        }
        const int levelEnd = level_[static_cast<std::size_t>(at)][static_cast<std::size_t>(c)];
        if (levelEnd < c) {
          if (visit(at, k)) return true;
          ++k;
          continue;
        }
        const RoadCell& here = At(at, c);
        if (rise(k - 1) < here.floor - (k == 1 ? kStepUp : kStepUpAir)) {
          out = {false, c, at, out.value};
          return true;
        }
        const int stop = std::min(levelEnd - cell, last);
        // Most stretches are flown over high: the landing is searched for only in the one it
        // comes down in.
        if (path.DownBy(y, here.floor, k, stop)) {
          out = {true, cell + path.LandingOn(y, here.floor, k), at, out.value};
          return true;
        }
        k = stop + 1;
      }
      return false;
    };

    if (to < 0) {
      if (!straight(lane, 1, kCells)) out = {true, kCells, end, out.value};
      return out;
    }
    if (straight(lane, 1, sideFrom)) return out;
    // Over plain road on both sides and no pole between, the crossing's first half has nothing to
    // meet, and its second half is a flight in the new lane.
    const std::size_t boundary = static_cast<std::size_t>(std::min(lane, to));
    const int crossFrom = cell + sideFrom;
    if (Clear(lane, crossFrom, cross_) && Clear(to, crossFrom, cross_) &&
        pole_[boundary][static_cast<std::size_t>(std::min(crossFrom + 1, kCells))] > crossFrom + cross_) {
      if (straight(to, sideFrom + cross_ / 2 + 1, sideFrom + cross_)) return out;
    } else {
      const auto& poles = road_.poles[boundary];
      const auto& lowest = sideLow_[Way(lane, to)];
      for (int step = 1; step <= cross_; ++step) {
        const int k = sideFrom + step;
        const int c = cell + k;
        if (c >= kCells) return {true, kCells, end, out.value};
        const float enter = rise(k - 1), now = rise(k);
        if (poles[static_cast<std::size_t>(c)] && now < 7.0f) return {false, c, lane, out.value};
        const bool early = step <= cross_ / 2;
        if (std::min(enter, now) < lowest[early ? 0 : 1][static_cast<std::size_t>(c)]) return {false, c, lane, out.value};
        if (!early && visit(to, k)) return out;
      }
    }
    if (!straight(to, sideFrom + cross_ + 1, kCells)) out = {true, kCells, end, out.value};
    return out;
  }

  // One cell of running on.
  Outcome Run(int lane, int cell) const {
    const int c = cell + 1;
    if (c >= kCells) return {true, kCells, lane, 0.0f};
    const float y = Floor(lane, cell);
    const RoadCell& next = At(lane, c);
    if (next.floor > y + kStepUp || y < next.clearY) return {false, c, lane, 0.0f};
    if (next.floor < y - 0.3f) {  // off a roof's end
      Outcome fall = Fly(lane, cell, y, paths_.fall);
      fall.value -= kFallCost;
      return fall;
    }
    return {true, c, lane, Take(next, next.floor) + (lane == 1 ? kMiddleLane : 0.0f)};
  }

  // `cells` cells of running on from where `o` ended (the bot's reaction after a move).
  Outcome RunOn(Outcome o, int cells) const {
    // On the road's floor with plain road ahead, the whole stretch at once.
    if (o.alive && o.cell < kCells && Floor(o.lane, o.cell) <= kGroundY && NextEvent(o.lane, o.cell + 1) > o.cell + cells) {
      const int n = std::min(cells, kCells - 1 - o.cell);
      if (o.lane == 1) o.value += kMiddleLane * static_cast<float>(n);
      o.cell = n < cells ? kCells : o.cell + n;
      return o;
    }
    for (int i = 0; i < cells && o.alive && o.cell < kCells; ++i) {
      const Outcome on = Run(o.lane, o.cell);
      o = {on.alive, on.cell, on.lane, o.value + on.value};
    }
    return o;
  }

  const JumpPaths& JumpFrom(float y) const { return sneakers_ ? paths_.SneakersFrom(y) : paths_.jump; }

  Outcome Jump(int lane, int cell) const {
    const float y = Floor(lane, cell);
    return Fly(lane, cell, y, JumpFrom(y).up);
  }

  Outcome JumpAside(int lane, int cell, int to, std::size_t delay) const {
    if (to < 0 || to > 2) return {false, cell, lane, 0.0f};
    const float y = Floor(lane, cell);
    return Fly(lane, cell, y, JumpFrom(y).aside[delay], to, after_[delay]);
  }

  Outcome Roll(int lane, int cell) const {
    if (Floor(lane, cell) > kGroundY + 0.2f) return {false, cell, lane, 0.0f};  // rolls are for the road
    const int end = cell + rollCells_;
    const int stop = rollStop_[static_cast<std::size_t>(lane)][static_cast<std::size_t>(cell + 1)];
    if (stop <= std::min(end, kCells - 1)) return {false, stop, lane, GroundTaken(lane, cell + 1, stop)};
    if (end >= kCells) return {true, kCells, lane, GroundTaken(lane, cell + 1, kCells)};
    return {true, end, lane, GroundTaken(lane, cell + 1, end + 1)};
  }

  Outcome Change(int lane, int cell, int to) const {
    if (to < 0 || to > 2) return {false, cell, lane, 0.0f};
    const float y = Floor(lane, cell);
    const int cells = cross_;
    const std::size_t boundary = static_cast<std::size_t>(std::min(lane, to));
    Outcome out{true, cell, to, 0.0f};
    const int last = cell + cells;
    if (y == kGroundY) {
      const std::size_t way = Way(lane, to);
      const int half = cell + cells / 2;
      const int hit = changeStop_[way][0][static_cast<std::size_t>(cell + 1)];
      if (hit <= std::min(half, kCells - 1)) return {false, hit, lane, 0.0f};
      if (half >= kCells) return {true, kCells, to, 0.0f};
      const int late = changeStop_[way][1][static_cast<std::size_t>(half + 1)];
      if (late <= std::min(last, kCells - 1)) return {false, late, lane, GroundTaken(to, half + 1, late)};
      if (last >= kCells) return {true, kCells, to, GroundTaken(to, half + 1, kCells)};
      // (Floors are never below the road's: no fall.)
      return {true, last, to, GroundTaken(to, half + 1, last + 1)};
    }
    const bool plain = NextEvent(lane, cell + 1) > last && NextEvent(to, cell + 1) > last &&
                       pole_[boundary][static_cast<std::size_t>(std::min(cell + 1, kCells))] > last;
    for (int c = cell + 1; c <= last && !plain; ++c) {
      if (c >= kCells) return {true, kCells, to, out.value};
      if (road_.poles[boundary][static_cast<std::size_t>(c)]) return {false, c, lane, out.value};
      const RoadCell& from = At(lane, c);
      const RoadCell& into = At(to, c);
      // A barrier's legs stand at its lane's edges: crossing them low is a bump.
      if (c <= cell + cells / 2 && (from.floor > y + kStepUp || (from.clearY > 0.0f && y < from.clearY + 0.2f)))
        return {false, c, lane, out.value};
      if (into.floor > y + 0.3f || (into.clearY > 0.0f && y < into.clearY + 0.2f)) return {false, c, lane, out.value};
      if (c > cell + cells / 2) out.value += Take(into, y);
    }
    if (last >= kCells) return {true, kCells, to, out.value};
    if (Floor(to, last) < y - 0.3f) {  // off the roofs into an open lane
      Outcome fall = Fly(to, last, y, paths_.fall);
      fall.value += out.value - kFallCost;
      return fall;
    }
    out.cell = last;
    return out;
  }

  // Pickups a runner on the road's floor takes in cells [from, to) of a lane. Pickups are worth
  // whole numbers, so the sum is the one the cell-by-cell walk adds up.
  float GroundTaken(int lane, int from, int to) const {
    const auto& taken = groundTaken_[static_cast<std::size_t>(lane)];
    return taken[static_cast<std::size_t>(to)] - taken[static_cast<std::size_t>(from)];
  }
  static std::size_t Way(int lane, int to) { return static_cast<std::size_t>(lane * 2 + (to > lane ? 1 : 0)); }

  std::size_t delays() const { return kDelays; }
  int react() const { return react_; }
  int after(std::size_t delay) const { return after_[delay]; }

  // Over plain road a roll, a jump or a jump aside gets nowhere that running on or a plain
  // change does not, and costs more (a jump more than every pickup of its flight is worth):
  // they are tried only where something stands within their reach and the bot's reaction.
  bool RollMatters(int lane, int cell) const { return !OnRoad(lane, cell) || !Clear(lane, cell, rollCells_ + react_); }
  bool JumpMatters(int lane, int cell) const {
    return !OnRoad(lane, cell) || !Clear(lane, cell, JumpFrom(kGroundY).up.back + react_);
  }
  bool JumpAsideMatters(int lane, int cell, int to, std::size_t delay) const {
    if (to < 0 || to > 2 || !OnRoad(lane, cell)) return true;
    const int cells = JumpFrom(kGroundY).aside[delay].back + react_;
    const std::size_t boundary = static_cast<std::size_t>(std::min(lane, to));
    return !Clear(lane, cell, cells) || !Clear(to, cell, cells) ||
           pole_[boundary][static_cast<std::size_t>(std::min(cell + 1, kCells))] <= cell + cells;
  }

 private:
  static constexpr int kFlightCells = 64;  // longer than any jump's flight, sneakers' too
  const Road& road_;
  Paths& paths_;
  bool sneakers_;
  int cross_ = 0;      // cells a lane change takes
  int react_ = 0;      // ... the bot's reaction after a move
  int rollCells_ = 0;  // ... a roll
  std::array<int, kDelays> after_{};  // ... from a jump's start to its side swipe's effect
  std::array<std::array<int, kCells + 1>, 3> solid_;  // the first cell from here that is not plain road
  std::array<std::array<int, kCells + 1>, 3> event_;  // ... that is not plain road or holds a pickup
  std::array<std::array<int, kCells>, 3> level_;      // the last of the cells from here on one floor with nothing on them (here - 1: none)
  std::array<std::array<int, kCells + 1>, 2> pole_;   // ... with a pole on the boundary
  // From the road's floor: what a roll meets, what a lane change meets in its first half (both
  // lanes) and its second (the lane it goes to), by the way it goes (Way); the pickups taken.
  std::array<std::array<int, kCells + 1>, 3> rollStop_;
  std::array<std::array<std::array<int, kCells + 1>, 2>, 6> changeStop_;
  std::array<std::array<float, kCells + 1>, 3> groundTaken_;
  // A jump aside's crossing, by the way it goes: the lowest the runner may be over each cell in
  // the crossing's first half and in its second.
  std::array<std::array<std::array<float, kCells>, 2>, 6> sideLow_;
};

}  // namespace

struct Planner::Impl {
  bool everyJump = false;
  Paths paths;
  // The plan: best[c][l], the worth of the best way on from cell c in lane l, filled from the
  // far end; choice[c][l], its first move.
  std::array<std::array<Worth, 3>, kCells + 1> best{};
  struct Choice {
    Move move = Move::None;
    int sideDelay = 0;
  };
  std::array<std::array<Choice, 3>, kCells> choice{};
};

Planner::Planner(bool everyJump) : impl_(std::make_unique<Impl>()) { impl_->everyJump = everyJump; }
Planner::~Planner() = default;

void Planner::Solve(const Road& road, const RunnerNow& runner, const MoveTimes& times) {
  Impl& p = *impl_;
  p.paths.Make(std::max(runner.speed, 1.0f), times);
  const Walker walk(road, runner, times, p.paths);
  auto& best = p.best;
  for (int l = 0; l < 3; ++l) best[kCells][static_cast<std::size_t>(l)] = {kCells, 0.0f};

  // A jump costs more than most stretches of road pick up, so where a way that survives is
  // already in hand a jump is worked out only when it could still do better: its flight and
  // what follows pick up at most everything in its lane up to where it comes down (`taken`,
  // the pickups of a lane before a cell), and from there on at most the best surviving way
  // (`most`: over the cells from the one after the walk's, the best way's worth plus what the
  // lane holds before it). Nothing worse than the way in hand is skipped, so the plan is the
  // one the full search finds.
  std::array<std::array<float, kCells + 2>, 3> taken;
  std::array<float, 3> most;
  for (std::size_t l = 0; l < 3; ++l) {
    taken[l][0] = 0.0f;
    for (std::size_t c = 0; c < kCells; ++c) taken[l][c + 1] = taken[l][c] + std::max(road.lanes[l][c].pickupValue, 0.0f);
    taken[l][kCells + 1] = taken[l][kCells];
    most[l] = taken[l][kCells];  // the road's end: nothing more on
  }
  // The middle lane's little extra for each cell, over the whole road, and float rounding.
  constexpr float kSlack = kMiddleLane * static_cast<float>(kCells) + 0.01f;
  const auto lanePickups = [&](int lane, int from, int to) {  // cells [from, to] of a lane
    const std::size_t l = static_cast<std::size_t>(lane);
    return taken[l][static_cast<std::size_t>(std::clamp(to + 1, 0, kCells + 1))] -
           taken[l][static_cast<std::size_t>(std::clamp(from, 0, kCells + 1))];
  };
  const auto mostOn = [&](int lane, int cell) {  // a way from `cell` on that ends in `lane`
    return most[static_cast<std::size_t>(lane)] - taken[static_cast<std::size_t>(lane)][static_cast<std::size_t>(cell + 1)];
  };

  const int react = walk.react();
  const auto worth = [&](Outcome o, float cost) __attribute__((always_inline)) {
    // After a move the runner runs straight on until the bot has seen its end and swiped again.
    o = walk.RunOn(o, react);
    if (!o.alive) return Worth{o.cell, o.value - cost};
    const Worth& on = best[static_cast<std::size_t>(std::min(o.cell, kCells))][static_cast<std::size_t>(o.lane)];
    return Worth{on.reach, on.value + o.value - cost};
  };
  for (int c = kCells - 1; c >= 0; --c) {
    for (int l = 0; l < 3; ++l) {
      const Outcome run = walk.Run(l, c);
      const Worth& ahead = best[static_cast<std::size_t>(std::min(run.cell, kCells))][static_cast<std::size_t>(run.lane)];
      Worth top = run.alive ? Worth{ahead.reach, ahead.value + run.value} : Worth{run.cell, run.value};
      Impl::Choice chosen;
      const auto consider = [&](Move m, const Outcome& o, int d = 0) {
        const bool jump = m == Move::Jump || m == Move::JumpLeft || m == Move::JumpRight;
        const Worth w = worth(o, jump ? kJumpCost : kMoveCost);
        if (Better(w, top)) {
          top = w;
          chosen = {m, d};
        }
      };
      // Whether a jump ending in `lane` (after `aside` in lane l) might beat the way in hand.
      const auto hopeful = [&](int lane, float aside) {
        return p.everyJump || top.reach < kCells || mostOn(lane, c) + aside - kJumpCost + kSlack > top.value;
      };
      if (walk.RollMatters(l, c)) consider(Move::Roll, walk.Roll(l, c));
      consider(Move::Left, walk.Change(l, c, l - 1));
      consider(Move::Right, walk.Change(l, c, l + 1));
      if (walk.JumpMatters(l, c) && hopeful(l, 0.0f)) consider(Move::Jump, walk.Jump(l, c));
      // A jump with a lane change in the air is for roofs, ramps and barriers: over open road a
      // plain change does the same for less.
      const int to = l == 0 ? 1 : l == 2 ? 1 : -1;  // the one neighbour of an outer lane
      const bool open = to >= 0 ? walk.OpenFrom(l, c) && walk.OpenFrom(to, c)
                                : walk.OpenFrom(0, c) && walk.OpenFrom(1, c) && walk.OpenFrom(2, c);
      if (!open)
        for (std::size_t d = 0; d < walk.delays(); ++d) {
          // It may come down in its own lane before the side swipe, or end in the other one,
          // having picked up in its own lane until the swipe.
          const auto asideHopeful = [&](int to) {
            return hopeful(l, 0.0f) || hopeful(to, lanePickups(l, c + 1, c + walk.after(d)));
          };
          // (Aside off the road is a crash in the cell itself: never the better way.)
          if (l > 0 && walk.JumpAsideMatters(l, c, l - 1, d) && asideHopeful(l - 1))
            consider(Move::JumpLeft, walk.JumpAside(l, c, l - 1, d), static_cast<int>(d));
          if (l < 2 && walk.JumpAsideMatters(l, c, l + 1, d) && asideHopeful(l + 1))
            consider(Move::JumpRight, walk.JumpAside(l, c, l + 1, d), static_cast<int>(d));
        }
      best[static_cast<std::size_t>(c)][static_cast<std::size_t>(l)] = top;
      p.choice[static_cast<std::size_t>(c)][static_cast<std::size_t>(l)] = chosen;
    }
    for (std::size_t l = 0; l < 3; ++l) {
      const Worth& w = best[static_cast<std::size_t>(c)][l];
      if (w.reach >= kCells) most[l] = std::max(most[l], w.value + taken[l][static_cast<std::size_t>(c) + 1]);
    }
  }
}

Plan Planner::At(int cell, int lane) const {
  const std::size_t c = static_cast<std::size_t>(std::clamp(cell, 0, kCells - 1));
  const std::size_t l = static_cast<std::size_t>(std::clamp(lane, 0, 2));
  const Worth& w = impl_->best[c][l];
  const Impl::Choice& choice = impl_->choice[c][l];
  const int from = static_cast<int>(c);
  return {choice.move, w.reach - from, w.value, choice.sideDelay, kCells - from};
}

Plan Decide(const Road& road, const RunnerNow& runner, const MoveTimes& times) {
  Planner planner;
  planner.Solve(road, runner, times);
  return planner.At(0, runner.lane);
}

}  // namespace lr::app
