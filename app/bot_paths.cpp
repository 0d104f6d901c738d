/*
 * Steps a move's vertical motion once through simulated physics, then resamples it at road-cell
 * spacing so that landing questions become array lookups. Heights are relative to the move's
 * start, so one path serves any starting floor, except where its top depends on that floor. The
 * track must be built before a path samples it, and the landing queries rely on the falling cells
 * and return mark that sampling leaves.
 */
#include "app/bot_paths.h"

#include <algorithm>
#include <cmath>

namespace lr::app {

HeightTrack::HeightTrack(const Motion& motion) : step_(motion.step) {
  const int steps = static_cast<int>(std::ceil(kSeconds / motion.step));
  heights_.reserve(static_cast<std::size_t>(steps) + 1);
  speeds_.reserve(static_cast<std::size_t>(steps) + 1);
  float y = 0.0f, vy = motion.vy, gravity = motion.gravity;
  bool stopped = false, topped = false;
  heights_.push_back(y);
  speeds_.push_back(vy);
  for (int n = 1; n <= steps; ++n) {
    vy += gravity * motion.step;
    y += vy * motion.step;
    heights_.push_back(y);
    speeds_.push_back(vy);
    // What the move's own code does once it sees the step's result: the next step starts from it.
    if (!topped && y >= motion.topAt) {
      // The flag makes this happen once: the body may still be above the top on the next step, and
      // zeroing its speed again would hold up the fall.
      topped = true;
      vy = 0.0f;
      gravity = motion.topGravity;
    }
    // Gravity stays on after the stop, so the body drops afresh from this height.
    if (!stopped && motion.stopAt >= 0.0f && static_cast<float>(n) * motion.step >= motion.stopAt) {
      stopped = true;
      vy = 0.0f;
    }
  }
}

float HeightTrack::HeightAt(float seconds) const {
  const float at = std::max(seconds, 0.0f) / step_;
  const int n = static_cast<int>(at);
  if (n >= steps()) return heights_.back() + speeds_.back() * (at - static_cast<float>(steps())) * step_;
  const float part = at - static_cast<float>(n);
  const std::size_t i = static_cast<std::size_t>(n);
  return heights_[i] + (heights_[i + 1] - heights_[i]) * part;
}

bool HeightTrack::FallingAt(float seconds) const {
  // The extra one picks the step under way: at 0.05 s with 0.02 s steps, entry 3, which covers
  // 0.04 to 0.06.
  const int n = std::min(static_cast<int>(std::max(seconds, 0.0f) / step_) + 1, steps());
  return speeds_[static_cast<std::size_t>(n)] <= 0.0f;
}

void CellPath::Sample(const HeightTrack& track, float cellSeconds) {
  firstFalling = kPathCells + 1;
  for (int k = 0; k <= kPathCells; ++k) {
    const float t = static_cast<float>(k) * cellSeconds;
    rise[static_cast<std::size_t>(k)] = track.HeightAt(t);
    // The start never counts as falling, or a move could land where it began.
    falling[static_cast<std::size_t>(k)] = k > 0 && track.FallingAt(t);
    if (falling[static_cast<std::size_t>(k)] && firstFalling > kPathCells) firstFalling = k;
  }
  back = kPathCells + 1;
  for (int k = firstFalling; k <= kPathCells && back > kPathCells; ++k)
    if (rise[static_cast<std::size_t>(k)] <= 0.05f) back = k;
}

int CellPath::LandingOn(float startY, float floorY, int from) const {
  if (startY == floorY) return std::max(from, back);
  // From the first falling cell on the heights only go down: the landing is found by halving.
  int lo = std::max(from, firstFalling), hi = kPathCells + 1;
  // A start at 3 and a floor at 0 give -2.95, the rise at which the runner counts as down.
  const float drop = floorY + 0.05f - startY;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (rise[static_cast<std::size_t>(mid)] <= drop)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

bool CellPath::DownBy(float startY, float floorY, int from, int by) const {
  // This also keeps the lookup below inside the array.
  if (by > kPathCells) return true;  // LandingOn answers at most kPathCells + 1
  if (startY == floorY) return std::max(from, back) <= by;
  const float drop = floorY + 0.05f - startY;
  return std::max(from, firstFalling) <= by && rise[static_cast<std::size_t>(by)] <= drop;
}

}  // namespace lr::app
