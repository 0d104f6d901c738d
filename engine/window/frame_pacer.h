#pragma once
// Even frame times in a window: the display's vertical sync when it really paces the swaps,
// otherwise a sleep to the game's frame rate.
//
// Some displays accept a swap interval and still return from every swap at once (a virtual
// display, a software GL): the pacer watches the first frames and, when they come much
// faster than the display refreshes, paces them itself.
//
//   FramePacer pacer(60.0f, window.vsync(), window.refreshRate());
//   loop { ...; window.SwapBuffers(); pacer.FrameShown(); }

#include <chrono>

namespace lr {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `refreshRate` in Hz (0: unknown, taken as 60).
  FramePacer(float framesPerSecond, bool vsync, float refreshRate);

  void FrameShown();                 // after each swap: sleeps as long as the pace asks
  bool sleeping() const { return sleeping_; }  // the pacer paces, not the display

  // The decision on measured frames, for tests: true when vsync holds the pace.
  static bool VsyncHolds(double meanFrameSeconds, float refreshRate);
  static constexpr int kWatchedFrames = 30;

 private:
  Clock::duration period_;
  float refreshRate_;
  bool sleeping_;
  bool watching_;
  int watched_ = 0;
  Clock::time_point watchStart_{};
  Clock::time_point deadline_{};
};

}  // namespace lr
