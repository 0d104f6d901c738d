// Clip events: once per pass through their time, on scaled or unscaled time, across loop
// wraps and long steps, and safe when a handler changes the animator under them.

#include <gtest/gtest.h>

#include <vector>

#include "tests/anim/anim_fixture.h"

namespace lr::test {
namespace {

// Plays small clips in a test world and records which of their events fire, in what order and
// when. Most tests build a clip, wrap it in a one-state controller on a new object and then step
// the world, either in regular frames or with one hand-picked long step that passes several events
// at once. Handlers write to locals of the test by reference, so those locals must outlive the
// frames that can fire them.
class ClipEvents : public AnimWorld, public ::testing::Test {};

TEST_F(ClipEvents, FireOnceAtTheirTimeOnTheClockTheAnimatorRunsOn) {
  struct Case {
    float timeScale;
    AnimatorUpdateMode mode;
    int expectedFirings;
  };
  for (const Case c : {Case{0.8f, AnimatorUpdateMode::Scaled, 1}, Case{0.0f, AnimatorUpdateMode::Scaled, 0},
                       Case{0.0f, AnimatorUpdateMode::Unscaled, 1}, Case{1.0f, AnimatorUpdateMode::Unscaled, 1}}) {
    SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << " unscaled "
                                    << (c.mode == AnimatorUpdateMode::Unscaled));
    std::vector<double> firedAt;
    AnimationClip clip("count", 2.0f);
    const bool unscaled = c.mode == AnimatorUpdateMode::Unscaled;
    clip.AddEvent(0.5f, [&] { firedAt.push_back(unscaled ? world.time().unscaledTime : world.time().time); });
    world.time().timeScale = c.timeScale;
    Animator& animator = AnimatedObject("counter", OneState(std::move(clip)));
    animator.SetUpdateMode(c.mode);
    // One world serves all the cases and its clocks keep running, so firing times are measured
    // from here, not from zero.
    const double start = unscaled ? world.time().unscaledTime : world.time().time;
    // 240 frames are 4 s, or 3.2 s at scale 0.8: both outlast the 2 s clip, so a wrongly repeated
    // event would be counted.
    Frames(240);
    ASSERT_EQ(static_cast<int>(firedAt.size()), c.expectedFirings);
    if (!firedAt.empty()) {
      // An event can be seen only at the end of the step that passes it, hence up to one step
      // late: at scale 0.8 that is 0.8 of a frame.
      const double step = kFrame * (unscaled ? 1.0 : c.timeScale);
      EXPECT_GE(firedAt[0] - start, 0.5 - 1e-4);
      EXPECT_LT(firedAt[0] - start, 0.5 + step + 1e-4);
    }
    // The handler refers to variables of this iteration, so its animator must not play on into the
    // next case.
    world.Destroy(&animator.gameObject());
  }
}

TEST_F(ClipEvents, LoopingClipFiresItsEventsEveryPassIncludingTheStart) {
  std::vector<float> fired;  // clip event times, in firing order
  AnimationClip clip("run", 0.5f, true);
  // Added out of time order on purpose or not, the events must fire by their time, as the expected
  // list shows.
  clip.AddEvent(0.25f, [&] { fired.push_back(0.25f); });
  clip.AddEvent(0.0f, [&] { fired.push_back(0.0f); });
  AnimatedObject("runner", OneState(std::move(clip)));
  Frames(66);  // 1.1 s: passes 0, 0.25, 0.5, 0.75, 1.0
  EXPECT_EQ(fired, (std::vector<float>{0.0f, 0.25f, 0.0f, 0.25f, 0.0f}));
}

TEST_F(ClipEvents, LongStepFiresEachPassItCovers) {
  int looping = 0;
  int once = 0;
  AnimationClip loop("loop", 0.5f, true);
  loop.AddEvent(0.25f, [&] { ++looping; });
  AnimationClip single("single", 1.0f);
  single.AddEvent(0.5f, [&] { ++once; });
  AnimatedObject("loop", OneState(std::move(loop)));
  AnimatedObject("single", OneState(std::move(single)));
  world.RunFrame(1.3f);  // a hitch: 0.25, 0.75 and 1.25 in one step
  EXPECT_EQ(looping, 3);
  EXPECT_EQ(once, 1);
  world.RunFrame(5.0f);  // the single clip is over: its event never comes back
  // 6.3 s have now passed in all. The event falls at 0.25 + 0.5 k, and k = 12 gives 6.25, so there
  // are 13 firings, 10 of them in this step.
  EXPECT_EQ(looping, 13);
  EXPECT_EQ(once, 1);
}

TEST_F(ClipEvents, NamedEventsCallTheOperationBoundOnTheAnimator) {
  int started = 0;
  AnimationClip clip("start", 1.0f);
  clip.AddEvent(0.2f, std::string("playallgame"));
  // Nothing is bound to this name; passing it must neither fail nor call another handler.
  clip.AddEvent(0.4f, std::string("nobodyListens"));
  Animator& animator = AnimatedObject("rig", OneState(std::move(clip)));
  animator.BindEvent("playallgame", [&] { ++started; });
  Frames(60);
  EXPECT_EQ(started, 1);
}

TEST_F(ClipEvents, PlayFromAHandlerDropsTheRestOfTheOldPass) {
  std::vector<std::string> fired;
  auto controller = std::make_shared<AnimatorController>("c");
  AnimationClip first("first", 1.0f);
  AnimationClip second("second", 1.0f);
  second.AddEvent(0.0f, [&] { fired.push_back("second-start"); });
  // The clips are built before their animator exists, so the handler captures this pointer by
  // reference and reads it when the event fires; it must be set before the first frame.
  Animator* animator = nullptr;
  first.AddEvent(0.1f, [&] {
    fired.push_back("first-0.1");
    animator->Play("second");
  });
  first.AddEvent(0.2f, [&] { fired.push_back("first-0.2"); });
  controller->AddState("first", std::move(first));
  controller->AddState("second", std::move(second));
  animator = &AnimatedObject("a", controller);
  world.RunFrame(0.5f);  // passes both events of "first" in one step
  EXPECT_EQ(animator->currentStateName(), "second");
  // The order is checked only after this second frame, so the test leaves open in which of the two
  // frames the new state's event at 0 fires.
  world.RunFrame(0.1f);
  EXPECT_EQ(fired, (std::vector<std::string>{"first-0.1", "second-start"}));
}

TEST_F(ClipEvents, HandlerThatDestroysItsObjectEndsTheStepQuietly) {
  int after = 0;
  AnimationClip clip("boom", 1.0f);
  clip.AddEvent(0.1f, [&] { world.Destroy(world.Find("boom")); });
  clip.AddEvent(0.2f, [&] { ++after; });
  AnimatedObject("boom", OneState(std::move(clip)));
  // This step covers both 0.1 and 0.2, so the second event is due in the very step whose first
  // handler destroys the object.
  world.RunFrame(0.5f);
  world.RunFrame(0.5f);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(world.Find("boom"), nullptr);
  EXPECT_EQ(stage.animatorCount(), 0u);
}

TEST_F(ClipEvents, DisabledAnimatorIsFrozenAndGoesOnWhereItStopped) {
  int fired = 0;
  AnimationClip clip("c", 1.0f);
  clip.AddEvent(0.5f, [&] { ++fired; });
  Animator& animator = AnimatedObject("a", OneState(std::move(clip)));
  world.RunFrame(0.3f);
  animator.SetEnabled(false);
  // Had the clip gone on during this second, it would have passed its event at 0.5.
  world.RunFrame(1.0f);
  EXPECT_EQ(fired, 0);
  EXPECT_NEAR(animator.normalizedTime(), 0.3f, 1e-5f);
  animator.gameObject().SetActive(false);  // hidden: still frozen
  animator.SetEnabled(true);
  world.RunFrame(1.0f);
  EXPECT_EQ(fired, 0);
  animator.gameObject().SetActive(true);
  // 0.3 s played before the freeze and 0.3 s now make 0.6, just past the event; neither the
  // disabled nor the hidden second counts.
  world.RunFrame(0.3f);
  EXPECT_EQ(fired, 1);
}

TEST(AnimationStageJoin, AnimatorsEnabledBeforeTheStageWasAddedStillPlay) {
  WorldTest w;
  int fired = 0;
  AnimationClip clip("c", 1.0f);
  clip.AddEvent(0.1f, [&] { ++fired; });
  w.world.CreateObject("early").AddComponent<Animator>(AnimWorld::OneState(std::move(clip)));
  // Created after the object on purpose of the case under test: the stage has to find an animator
  // that was enabled before it came.
  AnimationStage stage(w.world);
  w.world.SetStage(StageSlot::Animation, &stage);
  w.world.RunFrame(0.2f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(stage.animatorCount(), 1u);
  // The stage was declared after the world and is destroyed first, so the world must let go of it
  // here.
  w.world.SetStage(StageSlot::Animation, nullptr);
}

}  // namespace
}  // namespace lr::test
