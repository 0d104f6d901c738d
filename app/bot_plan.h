#pragma once
// The bot's choice of move: a walk back from the far end of the road ahead of the runner,
// trying in each cell and lane what a player can do (run on, change lane, jump, roll) with
// the runner's own timings, and keeping the way that goes furthest without a crash or a side
// bump, then the one that picks up most. The walk answers for every cell and lane at once,
// so one plan serves until the road in view changes; a jump's flight is read from its height
// table (app/bot_paths.h), and plain road between the obstacles and pickups is passed over
// whole.

#include <array>
#include <memory>

#include "app/bot_track.h"

namespace lr::app {

// Left: toward -x, as the swipe to the left. JumpLeft, JumpRight: a jump, and the lane change
// in the air a swipe later (onto a ramp from its side, over a barrier and aside).
enum class Move { None, Left, Right, Jump, Roll, JumpLeft, JumpRight };
const char* MoveName(Move move);

// The runner's moves as the planner times them, in game seconds and units.
struct MoveTimes {
  float laneChange = 0.2f;     // across one lane (15 units a second) and the swipe's frames
  float roll = 0.5f;           // the low shape
  float jumpSpeed = 15.0f;     // up, at the jump's start
  float gravity = -40.0f;      // of a jump
  float fallGravity = -60.0f;  // of a fall off a roof's end, taken stronger: a roof missed is a crash
  float sneakersSpeed = 27.0f; // super sneakers: up at 27 under -15 to height 7, then -9.8
  // From a jump's start to the lane change swiped after it, for each choice of the wait
  // between the two swipes: at once, a little later, or near the jump's top.
  std::array<float, 3> sideDelays{0.07f, 0.17f, 0.27f};
  float react = 0.05f;         // from a move's end to the next one's start: the bot sees it, then swipes
  float step = 0.02f;          // the physics step, which moves the runner's body

  bool operator==(const MoveTimes&) const = default;
};

struct RunnerNow {
  int lane = 1;
  float speed = 16.0f;   // forward, units a second of game time
  bool sneakers = false;
};

struct Plan {
  Move move = Move::None;
  int reach = 0;         // cells the best way survives from the cell asked
  float value = 0.0f;    // what it picks up on the way, less the moves' costs
  int sideDelay = 0;     // JumpLeft, JumpRight: which of MoveTimes::sideDelays
  int horizon = kCells;  // cells from the cell asked to the road's end
  bool safe() const { return reach >= horizon; }
};

// The best move from every cell and lane of one road. It keeps the moves' paths for the
// speed and timings it last planned with, so planning road after road at one speed works
// them out once.
class Planner {
 public:
  // `everyJump`: work out every jump wherever something stands within its reach, also where it
  // cannot beat the way in hand (the same plans, slower: to check the faster search by).
  explicit Planner(bool everyJump = false);
  ~Planner();
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;

  void Solve(const Road& road, const RunnerNow& runner, const MoveTimes& times = {});  // the lane is not read
  Plan At(int cell, int lane) const;  // for a runner standing on the floor at `cell` in `lane`, after Solve

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The best move now for a runner standing on the road's floor at cell 0 in `runner.lane`.
Plan Decide(const Road& road, const RunnerNow& runner, const MoveTimes& times = {});

}  // namespace lr::app
