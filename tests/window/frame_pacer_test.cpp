// The window's frame pacing: when the display's vsync is trusted and when the game sleeps.

#include <gtest/gtest.h>

#include "engine/window/frame_pacer.h"

namespace lr {
namespace {

TEST(FramePacerTest, VsyncIsTrustedOnlyWhenTheSwapsWaitForTheDisplay) {
  const struct {
    double meanFrame;  // seconds
    float refresh;     // Hz; 0 unknown
    bool holds;
  } cases[] = {
      {1.0 / 60.0, 60.0f, true},     // a 60 Hz display pacing the swaps
      {1.0 / 144.0, 144.0f, true},
      {1.0 / 30.0, 60.0f, true},     // slower than the display: the game is slow, vsync still holds
      {1.0 / 150.0, 60.0f, false},   // swaps returning at once, as under a virtual display
      {1.0 / 106.0, 60.0f, false},
      {1.0 / 60.0, 0.0f, true},      // unknown refresh: taken as 60 Hz
      {1.0 / 175.0, 0.0f, false},
  };
  for (const auto& c : cases) EXPECT_EQ(FramePacer::VsyncHolds(c.meanFrame, c.refresh), c.holds) << c.meanFrame << " " << c.refresh;
}

TEST(FramePacerTest, WithoutVsyncTheGameSleepsFromTheFirstFrame) {
  EXPECT_TRUE(FramePacer(60.0f, false, 60.0f).sleeping());
  EXPECT_FALSE(FramePacer(60.0f, true, 60.0f).sleeping()) << "vsync is trusted until the first frames say otherwise";
}

}  // namespace
}  // namespace lr
