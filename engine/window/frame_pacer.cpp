#include "engine/window/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace lr {

namespace {
constexpr float kDefaultRefresh = 60.0f;
// Frames shorter than this share of a refresh: the swap did not wait for the display.
constexpr double kFasterThanRefresh = 0.75;
}  // namespace

FramePacer::FramePacer(float framesPerSecond, bool vsync, float refreshRate)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1.0f)))),
      refreshRate_(refreshRate > 0.0f ? refreshRate : kDefaultRefresh),
      sleeping_(!vsync),
      watching_(vsync) {}

bool FramePacer::VsyncHolds(double meanFrameSeconds, float refreshRate) {
  const double refresh = refreshRate > 0.0f ? refreshRate : kDefaultRefresh;
  return meanFrameSeconds >= kFasterThanRefresh / refresh;
}

void FramePacer::FrameShown() {
  const Clock::time_point now = Clock::now();
  if (watching_) {
    if (watched_ == 0) watchStart_ = now;
    if (++watched_ > kWatchedFrames) {
      watching_ = false;
      const double mean = std::chrono::duration<double>(now - watchStart_).count() / kWatchedFrames;
      sleeping_ = !VsyncHolds(mean, refreshRate_);
      deadline_ = now;
    }
    return;
  }
  if (!sleeping_) return;
  // Deadlines a period apart, so a frame that ran long is followed by a shorter wait; one
  // that fell a whole period behind starts the count again rather than racing to catch up.
  deadline_ += period_;
  if (deadline_ < now - period_) deadline_ = now;
  if (deadline_ > now) std::this_thread::sleep_until(deadline_);
}

}  // namespace lr
