// The frame's parts as a benchmark times them: each part's own work lands in its own total,
// nothing is counted twice, and a world nobody watches adds nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>

#include "engine/core/world_impl.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBusy = 0.0005;  // seconds of work each part does

void Busy(double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
  }
}

// Does its work in the hooks and sequences it has: a start, a physics step, a frame.
struct Worker : Component {
  void OnStart() override {
    Busy(kBusy);
    StartSequence(AfterSteps());
    StartSequence(AfterFrames());
  }
  void OnPhysicsStep() override { Busy(kBusy); }
  void OnFrame() override { Busy(kBusy); }
  Sequence AfterSteps() {
    for (;;) {
      co_await next_physics_step();
      Busy(kBusy);
    }
  }
  Sequence AfterFrames() {
    for (;;) {
      co_await next_frame();
      Busy(kBusy);
    }
  }
};

struct InputAndDrawing : FrameStage {
  void BeginFrame() override { Busy(kBusy); }
  void Draw() override { Busy(kBusy); }
};
struct PhysicsAndAnimation : FrameStage {
  void StepPhysics(float) override { Busy(kBusy); }
  void Animate(float, float) override { Busy(kBusy); }
};

double Sum(const FrameTimes& t) {
  return t.starts + t.physicsHooks + t.frameHooks + t.sequences + t.afterFrame +
         std::accumulate(t.stages.begin(), t.stages.end(), 0.0);
}

class FrameParts : public WorldTest, public ::testing::Test {};

TEST_F(FrameParts, EachPartsWorkLandsInItsTotalAndNothingTwice) {
  InputAndDrawing first;
  PhysicsAndAnimation second;
  world.SetStage(StageSlot::Input, &first);
  world.SetStage(StageSlot::Physics, &second);
  world.CreateObject("worker").AddComponent<Worker>();
  FrameTimes times;
  world.impl().frameTimes = &times;

  constexpr int kFrames = 3;  // one physics step each
  const auto begin = Clock::now();
  for (int i = 0; i < kFrames; ++i) world.RunFrame(0.02f);
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();

  EXPECT_EQ(times.frames, kFrames);
  ASSERT_EQ(times.stages.size(), 2u);
  EXPECT_GE(times.starts, kBusy);                        // the one start
  EXPECT_GE(times.physicsHooks, kFrames * kBusy);
  EXPECT_GE(times.frameHooks, kFrames * kBusy);
  // After each step from the first on; after each frame from the second on.
  EXPECT_GE(times.sequences, (2 * kFrames - 1) * kBusy);
  EXPECT_GE(times.stages[0], 2 * kFrames * kBusy);       // input and drawing
  EXPECT_GE(times.stages[1], 2 * kFrames * kBusy);       // the step and animation
  EXPECT_LE(Sum(times), wall);                           // the parts share the frame, none twice

  world.impl().frameTimes = nullptr;
  const FrameTimes before = times;
  world.RunFrame(0.02f);
  EXPECT_EQ(times.frames, before.frames);
  EXPECT_EQ(Sum(times), Sum(before));
  world.SetStage(StageSlot::Physics, nullptr);
  world.SetStage(StageSlot::Input, nullptr);
}

}  // namespace
}  // namespace lr::test
