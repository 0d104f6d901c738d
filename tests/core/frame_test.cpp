// The frame order, physics steps under the time scale and where sequences resume.

#include <gtest/gtest.h>

#include "platform/world.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

// Checks the order of work within World::RunFrame, how many physics steps a frame gets, and when
// waiting sequences resume. For the order, a component's hooks, a stage and two endless sequences
// all write to the fixture's one journal, whose lines are then compared whole. The other tests use
// small components that count or note the frame, and read them after a known number of frames.
// Cases with different time scales each get a world of their own.
struct Recorder : Component {
  Journal* journal = nullptr;
  void OnPhysicsStep() override { journal->Add("physics-hook"); }
  void OnFrame() override { journal->Add("frame-hook"); }
};

// One stage overrides all four calls, so a single slot is enough to record the whole frame. The
// journal pointer must be set before the first frame runs.
struct RecordingStage : FrameStage {
  Journal* journal = nullptr;
  void BeginFrame() override { journal->Add("input"); }
  // A step of another length writes a different line, so the comparison of the order also fails on
  // a wrong step time.
  void StepPhysics(float seconds) override { journal->Add(seconds == 0.02f ? "physics-world" : "physics-world?"); }
  void Animate(float, float) override { journal->Add("animate"); }
  void Draw() override { journal->Add("draw"); }
};

struct Waiter : Component {
  Journal* journal = nullptr;
  // The wait comes before the line, so starting the sequence writes nothing and each line marks a
  // resumption.
  Sequence AfterEachStep() {
    for (;;) {
      co_await next_physics_step();
      journal->Add("physics-sequence");
    }
  }
  Sequence AfterEachFrame() {
    for (;;) {
      co_await next_frame();
      journal->Add("frame-sequence");
    }
  }
  void OnStart() override {
    StartSequence(AfterEachStep());
    StartSequence(AfterEachFrame());
  }
};

class FrameOrder : public WorldTest, public ::testing::Test {};

TEST_F(FrameOrder, RunsInputPhysicsFrameAnimationThenDrawing) {
  RecordingStage stage;
  stage.journal = &journal;
  world.SetStage(StageSlot::Input, &stage);
  GameObject& o = world.CreateObject("recorder");
  o.AddComponent<Recorder>().journal = &journal;
  o.AddComponent<Waiter>().journal = &journal;
  world.time().timeScale = 1.0f;
  world.RunFrame(0.02f);  // starts the sequences: they wait from here
  // Drops the first frame's lines, so only a frame in which both sequences were already waiting is
  // compared.
  journal.lines.clear();
  world.RunFrame(0.02f);
  // A 0.02 s frame holds exactly one step. The physics hook comes before the stage's step and the
  // waiting sequence after it. The whole list is compared, so an extra or repeated line fails too.
  const std::vector<std::string> expected{"input", "physics-hook", "physics-world", "physics-sequence",
                                          "frame-hook", "frame-sequence", "animate", "draw"};
  EXPECT_EQ(journal.lines, expected);
}

struct StepCounter : Component {
  int steps = 0;
  int frames = 0;
  float stepTime = 0.0f;
  void OnPhysicsStep() override {
    ++steps;
    stepTime = time().deltaTime;
  }
  void OnFrame() override { ++frames; }
};

TEST_F(FrameOrder, PhysicsStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    int frames;
    int steps;
  };
  // Frames last 1/60 s and steps 0.02 s: 60 frames at 0.8 make 0.8 s, or 40 steps, and 3 frames
  // make 0.04 s, or 2. These totals end right on a step, so a clock that lost a little to rounding
  // would come out one short.
  for (const Case c : {Case{1.0f, 60, 50}, Case{0.8f, 60, 40}, Case{0.8f, 3, 2}, Case{0.0f, 60, 0}}) {
    // A new world for each case keeps leftover step time and counts from carrying over.
    WorldTest fresh;
    auto& counter = fresh.world.CreateObject("counter").AddComponent<StepCounter>();
    fresh.world.time().timeScale = c.timeScale;
    fresh.Frames(c.frames);
    EXPECT_EQ(counter.steps, c.steps) << "time scale " << c.timeScale;
    EXPECT_EQ(counter.frames, c.frames) << "frame hooks run whatever the time scale";
    if (c.steps > 0) {
      // The time scale changes how many steps run, not their length: at 0.8 a hook still reads
      // 0.02.
      EXPECT_FLOAT_EQ(counter.stepTime, 0.02f) << "a physics hook reads the fixed step";
    }
  }
}

TEST_F(FrameOrder, ALongHitchIsDroppedNotReplayed) {
  auto& counter = world.CreateObject("counter").AddComponent<StepCounter>();
  // Two seconds would be 100 steps, but the frame stops at the cap. The next 0.02 s frame adds
  // just one, which shows that the rest was thrown away.
  world.RunFrame(2.0f);
  EXPECT_EQ(counter.steps, World::kMaxPhysicsStepsPerFrame);
  world.RunFrame(0.02f);
  EXPECT_EQ(counter.steps, World::kMaxPhysicsStepsPerFrame + 1);
}

struct Timed : Component {
  float seconds = 0.5f;
  // Stays -1 if the wait never ends, which matches no expected frame.
  std::int64_t resumedAtFrame = -1;
  Sequence Body() {
    co_await wait_seconds(seconds);
    resumedAtFrame = time().frameCount;
  }
};

TEST_F(FrameOrder, ScaledWaitsStretchWithTheTimeScale) {
  struct Case {
    float seconds;
    float timeScale;
    std::int64_t frame;  // started in frame 1
  };
  // 0.5 s at 0.8 is 37.5 frames of 1/60 s: resumes in the 38th frame after the start.
  for (const Case c : {Case{0.5f, 0.8f, 39}, Case{0.5f, 1.0f, 31}, Case{0.001f, 1.0f, 2}, Case{0.001f, 0.8f, 2}}) {
    WorldTest fresh;
    auto& timed = fresh.world.CreateObject("timed").AddComponent<Timed>();
    timed.seconds = c.seconds;
    fresh.world.time().timeScale = c.timeScale;
    fresh.Frames(1);
    timed.StartSequence(timed.Body());
    fresh.Frames(60);
    EXPECT_EQ(timed.resumedAtFrame, c.frame) << c.seconds << " s at " << c.timeScale;
  }
}

TEST_F(FrameOrder, TimeScaleZeroHoldsScaledWaitsButNotUnscaledOnes) {
  struct Both : Component {
    bool scaled = false, unscaled = false;
    Sequence Scaled() {
      co_await wait_seconds(0.1f);
      scaled = true;
    }
    Sequence Unscaled() {
      co_await wait_unscaled_seconds(0.1f);
      unscaled = true;
    }
  };
  auto& both = world.CreateObject("both").AddComponent<Both>();
  world.time().timeScale = 0.0f;
  both.StartSequence(both.Scaled());
  both.StartSequence(both.Unscaled());
  // Half a second of real time, well past both waits, yet no game time has gone by.
  Frames(30);
  EXPECT_FALSE(both.scaled);
  EXPECT_TRUE(both.unscaled);
  world.time().timeScale = 1.0f;
  // 0.1 s is 6 frames at full speed; the seventh leaves room for rounding.
  Frames(7);
  EXPECT_TRUE(both.scaled);
}

TEST_F(FrameOrder, ASequenceRunsAtOnceToItsFirstWaitAndStartsAreIndependent) {
  struct Counter : Component {
    int entered = 0, finished = 0;
    Sequence Body() {
      ++entered;
      co_await next_frame();
      co_await next_frame();
      ++finished;
    }
  };
  auto& c = world.CreateObject("c").AddComponent<Counter>();
  // Each call to Body makes a separate sequence, so starting it twice on one component gives two
  // that run side by side. Both have entered before any frame runs.
  c.StartSequence(c.Body());
  c.StartSequence(c.Body());
  EXPECT_EQ(c.entered, 2);
  Frames(1);
  EXPECT_EQ(c.finished, 0);
  Frames(1);
  EXPECT_EQ(c.finished, 2);
  // Finished sequences leave the world's count by themselves, without a stop.
  EXPECT_EQ(world.liveSequenceCount(), 0u);
}

TEST_F(FrameOrder, SequencesAwaitInnerSequencesAndConditions) {
  struct Nested : Component {
    std::vector<int> order;
    bool ready = false;
    Sequence Inner() {
      order.push_back(2);
      co_await next_frame();
      order.push_back(3);
    }
    Sequence Outer() {
      order.push_back(1);
      co_await Inner();
      order.push_back(4);
      co_await until([this] { return ready; });
      order.push_back(5);
    }
  };
  auto& n = world.CreateObject("n").AddComponent<Nested>();
  n.StartSequence(n.Outer());
  // Awaiting Inner runs it at once up to its own first wait, so 2 is there before any frame.
  EXPECT_EQ(n.order, (std::vector<int>{1, 2}));
  Frames(3);
  // Outer goes on only after Inner has ended, then stays at the condition however many frames pass
  // until ready is set.
  EXPECT_EQ(n.order, (std::vector<int>{1, 2, 3, 4}));
  n.ready = true;
  Frames(1);
  EXPECT_EQ(n.order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(FrameOrder, StoppingAndDestroyingEndSequences) {
  struct Looper : Component {
    int ticks = 0;
    Sequence Loop() {
      for (;;) {
        ++ticks;
        co_await next_frame();
      }
    }
    Sequence DestroySelfThenWait() {
      world().Destroy(&gameObject());
      ++ticks;  // still safe to finish the step that destroyed it
      co_await next_frame();
      ++ticks;
    }
  };
  auto& a = world.CreateObject("a").AddComponent<Looper>();
  const SequenceId id = a.StartSequence(a.Loop());
  Frames(3);
  a.StopSequence(id);
  Frames(3);
  // One tick at the start and one in each of three frames make 4; the three frames after the stop
  // add none.
  EXPECT_EQ(a.ticks, 4);

  auto& b = world.CreateObject("b").AddComponent<Looper>();
  b.StartSequence(b.Loop());
  b.StartSequence(b.DestroySelfThenWait());
  // Destroying the object ends both its sequences, the waiting loop and the one that made the
  // call, before another frame runs. From here the test asks only the world, as b's object has
  // been destroyed.
  EXPECT_EQ(world.liveSequenceCount(), 0u);
  Frames(3);
  EXPECT_EQ(world.liveSequenceCount(), 0u);
}

TEST_F(FrameOrder, DelayedCallsAndDestroysUseScaledTime) {
  struct Empty : Component {};
  auto& c = world.CreateObject("c").AddComponent<Empty>();
  int calls = 0;
  c.CallAfter(0.1f, [&] { ++calls; });
  GameObject& doomed = world.CreateObject("doomed");
  Ref<GameObject> doomedRef(&doomed);
  world.Destroy(&doomed, 0.1f);
  // Set after both delays were asked for, so they must follow the scale as time passes. At half
  // speed 0.1 s takes 12 frames: 11 are too few, and 13 are enough with one to spare.
  world.time().timeScale = 0.5f;
  Frames(11);  // 0.0917 s of game time
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(doomedRef);
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(doomedRef);
}

}  // namespace
}  // namespace lr::test
