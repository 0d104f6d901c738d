#pragma once
// The runner's height over its moves, as the bot's planner reads them. A move's vertical
// motion is fixed by the runner's constants (a jump's speed, the gravity it sets, the
// physics step), so each is worked out once, step by step as the physics world moves the
// runner's body, and then only looked up: per physics step in game time (`HeightTrack`),
// and per road cell at a running speed (`CellPath`).

#include <array>
#include <vector>

namespace lr::app {

// A height from a move's start, at every physics step after it: the body's speed changes by
// the gravity each step and its height by the new speed, as the physics world integrates.
class HeightTrack {
 public:
  struct Motion {
    float vy;               // up, at the move's start
    float gravity;
    float step = 0.02f;     // the physics step, game seconds
    float stopAt = -1.0f;   // from this time on the first step stops the body (a lane change's end); < 0: never
    float topAt = 1e9f;     // reaching this height (from the start) the body stops and the gravity becomes
    float topGravity = 0.0f;  // ... this one: a super-sneakers jump's top
  };
  static constexpr float kSeconds = 3.0f;  // steps kept; later heights go on at the last speed

  explicit HeightTrack(const Motion& motion);

  float step() const { return step_; }
  float HeightAt(float seconds) const;    // from the start, between steps on the straight line
  bool FallingAt(float seconds) const;    // the body's speed up over the step under way is at most 0
  float HeightAfter(int steps) const { return heights_[static_cast<std::size_t>(steps)]; }
  int steps() const { return static_cast<int>(heights_.size()) - 1; }

 private:
  float step_;
  std::vector<float> heights_;   // [n]: after n steps
  std::vector<float> speeds_;    // [n]: the speed up over step n (from n - 1 to n); [0] the start's
};

inline constexpr int kPathCells = 96;  // longer than every flight at every running speed the planner sees

// A move's height at the end of each road cell after its start, for one running speed.
struct CellPath {
  std::array<float, kPathCells + 1> rise{};      // [k]: above the start, k cells on
  std::array<bool, kPathCells + 1> falling{};    // [k]: coming down (or level) there
  int firstFalling = kPathCells + 1;              // heights never rise again from here on
  int back = kPathCells + 1;                      // the first cell where it is down at its start's height

  void Sample(const HeightTrack& track, float cellSeconds);
  // The first cell k >= from where the runner, started at `startY`, comes down to `floorY`:
  // kPathCells + 1 if not within the path.
  int LandingOn(float startY, float floorY, int from) const;
  // LandingOn(startY, floorY, from) <= by, without the search: the heights only go down past
  // the first falling cell, so it is down by `by` if it is down at `by`.
  bool DownBy(float startY, float floorY, int from, int by) const;
};

}  // namespace lr::app
