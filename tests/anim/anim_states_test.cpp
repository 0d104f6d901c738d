// State machines and tracks: transitions on bool parameters, exit times, crossfades, Play
// on a layer, tracks on child parts and widgets, and root motion on and off.

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "engine/anim/sampling.h"
#include "tests/anim/anim_fixture.h"

namespace lr::test {
namespace {

class AnimatorStates : public AnimWorld, public ::testing::Test {};

// A clip holding one part at one height (a pose that tells which state is showing).
AnimationClip HoldHeight(const std::string& name, const std::string& part, float y, float length = 1.0f,
                         bool loop = true) {
  AnimationClip clip(name, length, loop);
  clip.AddPositionKey(part, 0.0f, Vec3{0.0f, y, 0.0f});
  return clip;
}

// idle <-> run on "play"; any state -> die on "die"; die -> idle once "die" clears and
// "again" is set.
std::shared_ptr<AnimatorController> RunnerController() {
  auto c = std::make_shared<AnimatorController>("runner");
  c->AddBool("play");
  c->AddBool("die");
  c->AddBool("again");
  c->AddState("idle", HoldHeight("idle", "body", 0.0f));
  c->AddState("run", HoldHeight("run", "body", 1.0f));
  c->AddState("die", HoldHeight("die", "body", 2.0f, 1.0f, false));
  c->AddTransition("idle", "run").When("play");
  c->AddTransition("run", "idle").When("play", false);
  c->AddAnyStateTransition("die").When("die");
  c->AddTransition("die", "idle").When("die", false).When("again");
  return c;
}

TEST_F(AnimatorStates, TransitionsFollowTheBoolParameters) {
  GameObject& model = world.CreateObject("model");
  GameObject& body = world.CreateObject("body", &model);
  Animator& animator = model.AddComponent<Animator>(RunnerController());
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "idle");
  EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.0f);

  struct Step {
    std::map<std::string, bool> set;
    const char* expected;
  };
  const Step steps[] = {
      {{{"play", true}}, "run"},
      {{{"die", true}}, "die"},                   // from any state
      {{{"die", false}}, "die"},                  // needs "again" too
      {{{"again", true}}, "idle"},
      {{{"again", false}, {"die", true}}, "die"},
      {{{"unknown", true}}, "die"},               // an unknown parameter is ignored
  };
  for (const Step& s : steps) {
    for (const auto& [name, value] : s.set) animator.SetBool(name, value);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), s.expected);
  }
  EXPECT_FLOAT_EQ(body.transform().localPosition().y, 2.0f);  // the pose of "die" shows in the same frame
  EXPECT_TRUE(animator.GetBool("die"));
  EXPECT_FALSE(animator.GetBool("unknown"));
  EXPECT_FALSE(animator.HasParameter("unknown"));
}

TEST_F(AnimatorStates, ExitTimeWaitsForThatMuchOfTheClip) {
  auto c = std::make_shared<AnimatorController>("jump");
  c->AddState("jump", HoldHeight("jump", "body", 3.0f, 0.5f, false));
  c->AddState("run", HoldHeight("run", "body", 1.0f));
  c->AddTransition("jump", "run").AfterExitTime(1.0f);
  Animator& animator = AnimatedObject("m", c);
  world.RunFrame(0.3f);
  EXPECT_EQ(animator.currentStateName(), "jump");
  world.RunFrame(0.3f);
  EXPECT_EQ(animator.currentStateName(), "run");
}

TEST_F(AnimatorStates, CrossfadeBlendsTheTwoPosesOverItsDuration) {
  auto c = std::make_shared<AnimatorController>("fade");
  c->AddBool("go");
  c->AddState("low", HoldHeight("low", "body", 0.0f));
  c->AddState("high", HoldHeight("high", "body", 4.0f));
  c->AddTransition("low", "high").When("go").Crossfade(0.4f);
  GameObject& model = world.CreateObject("model");
  GameObject& body = world.CreateObject("body", &model);
  Animator& animator = model.AddComponent<Animator>(c);
  world.RunFrame(0.1f);
  animator.SetBool("go", true);
  world.RunFrame(0.1f);  // the fade begins
  EXPECT_TRUE(animator.IsInTransition());
  world.RunFrame(0.2f);  // half way
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(body.transform().localPosition().y, 2.0f, 1e-4f);
  world.RunFrame(0.2f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(animator.currentStateName(), "high");
  EXPECT_NEAR(body.transform().localPosition().y, 4.0f, 1e-4f);
}

TEST_F(AnimatorStates, PlayStartsAStateOnItsLayerAtOnce) {
  auto c = RunnerController();
  const int upper = c->AddLayer("upper");
  c->AddState("rest", AnimationClip("rest", 1.0f, true), upper);
  c->AddState("wave", HoldHeight("wave", "body/armL", 5.0f), upper);
  GameObject& model = world.CreateObject("model");
  GameObject& body = world.CreateObject("body", &model);
  GameObject& arm = world.CreateObject("armL", &body);
  Animator& animator = model.AddComponent<Animator>(c);
  world.RunFrame(0.5f);
  EXPECT_EQ(animator.currentStateName(upper), "rest");

  EXPECT_TRUE(animator.Play("wave", upper));
  EXPECT_EQ(animator.currentStateName(upper), "wave");
  EXPECT_EQ(animator.normalizedTime(upper), 0.0f);
  EXPECT_EQ(animator.currentStateName(0), "idle");  // the base layer is untouched
  world.RunFrame(0.1f);
  EXPECT_FLOAT_EQ(arm.transform().localPosition().y, 5.0f);

  EXPECT_TRUE(animator.Play("run"));
  EXPECT_EQ(animator.currentStateName(0), "run");
  EXPECT_FALSE(animator.Play("wave", 0));  // not a state of that layer
  EXPECT_FALSE(animator.Play("nothing"));
  EXPECT_FALSE(animator.Play("wave", 7));
  EXPECT_EQ(animator.currentStateName(7), "");
}

// A widget that records the properties a clip sets on it.
struct Gauge : Component, Animated {
  std::map<AnimatedProperty, float> values;
  bool SetAnimatedProperty(AnimatedProperty p, float v) override {
    if (p == AnimatedProperty::Rotation) return false;  // not one of this widget's
    values[p] = v;
    return true;
  }
};

TEST_F(AnimatorStates, TracksDriveChildPartsAndWidgetProperties) {
  AnimationClip clip("swing", 1.0f);
  clip.AddPositionKey("body/armL", 0.0f, Vec3{0.0f})
      .AddPositionKey("body/armL", 1.0f, Vec3{0.0f, 2.0f, 0.0f})
      .AddEulerKey("body/armL", 1.0f, Vec3{0.0f, 90.0f, 0.0f})  // added out of order on purpose
      .AddEulerKey("body/armL", 0.0f, Vec3{0.0f})
      .AddScaleKey("body", 0.0f, Vec3{2.0f})
      .AddPropertyKey("panel", AnimatedProperty::Alpha, 0.0f, 0.0f)
      .AddPropertyKey("panel", AnimatedProperty::Alpha, 1.0f, 1.0f)
      .AddPropertyKey("panel", AnimatedProperty::Rotation, 0.0f, 30.0f)
      .AddPositionKey("missing/part", 0.0f, Vec3{9.0f});
  GameObject& model = world.CreateObject("model");
  GameObject& body = world.CreateObject("body", &model);
  GameObject& arm = world.CreateObject("armL", &body);
  Gauge& gauge = world.CreateObject("panel", &model).AddComponent<Gauge>();
  model.AddComponent<Animator>(OneState(std::move(clip)));
  world.RunFrame(0.5f);
  EXPECT_NEAR(arm.transform().localPosition().y, 1.0f, 1e-5f);
  EXPECT_NEAR(arm.transform().localEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(body.transform().localScale(), Vec3{2.0f});
  EXPECT_NEAR(gauge.values[AnimatedProperty::Alpha], 0.5f, 1e-5f);
  EXPECT_EQ(gauge.values.count(AnimatedProperty::Rotation), 0u);
  world.RunFrame(2.0f);  // held at the end
  EXPECT_NEAR(arm.transform().localPosition().y, 2.0f, 1e-5f);
  EXPECT_NEAR(gauge.values[AnimatedProperty::Alpha], 1.0f, 1e-5f);
}

TEST_F(AnimatorStates, RootMotionMovesTheObjectOnlyWhenApplied) {
  AnimationClip walk("walk", 1.0f, true);
  walk.AddPositionKey("", 0.0f, Vec3{0.0f}).AddPositionKey("", 1.0f, Vec3{0.0f, 0.0f, 4.0f});
  auto controller = OneState(std::move(walk));
  Animator& moving = AnimatedObject("moving", controller);
  moving.transform().SetEulerAngles(Vec3{0.0f, 90.0f, 0.0f});  // facing +x
  Animator& placed = AnimatedObject("placed", controller);
  placed.SetApplyRootMotion(false);
  placed.transform().SetPosition(Vec3{1.0f, 2.0f, 3.0f});
  for (int i = 0; i < 5; ++i) world.RunFrame(0.5f);  // 2.5 s: two wraps
  EXPECT_NEAR(moving.transform().position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(moving.transform().position().z, 0.0f, 1e-3f);
  EXPECT_EQ(placed.transform().position(), (Vec3{1.0f, 2.0f, 3.0f}));
}

TEST_F(AnimatorStates, UpperLayerOverridesBelowByItsWeight) {
  auto c = std::make_shared<AnimatorController>("layers");
  c->AddState("base", HoldHeight("base", "body", 0.0f));
  const int top = c->AddLayer("top", 0.25f);
  c->AddState("lift", HoldHeight("lift", "body", 4.0f), top);
  GameObject& model = world.CreateObject("model");
  GameObject& body = world.CreateObject("body", &model);
  Animator& animator = model.AddComponent<Animator>(c);
  Frames(1);
  EXPECT_NEAR(body.transform().localPosition().y, 1.0f, 1e-5f);
  animator.SetLayerWeight(top, 1.0f);
  Frames(1);
  EXPECT_NEAR(body.transform().localPosition().y, 4.0f, 1e-5f);
}

TEST_F(AnimatorStates, HiddenObjectStartsOverWhenShownUnlessItKeepsItsState) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeps its state" : "starts over");
    Animator& animator = AnimatedObject("showtextwhait", RunnerController());
    animator.SetKeepStateWhenHidden(keep);
    animator.SetBool("play", true);
    Frames(2);
    ASSERT_EQ(animator.currentStateName(), "run");
    animator.SetEnabled(false);  // switched off: frozen, kept
    animator.SetEnabled(true);
    EXPECT_EQ(animator.currentStateName(), "run");
    animator.gameObject().SetActive(false);
    animator.gameObject().SetActive(true);
    EXPECT_EQ(animator.currentStateName(), keep ? "run" : "idle");
    EXPECT_EQ(animator.GetBool("play"), keep);
    world.Destroy(&animator.gameObject());
  }
}

TEST(AnimationClipSampling, KeysInterpolateAndHoldAtTheEnds) {
  const std::vector<Keyframe<float>> keys{{0.0f, 1.0f}, {1.0f, 3.0f}, {3.0f, -1.0f}};
  EXPECT_FLOAT_EQ(SampleKeys(keys, -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(SampleKeys(keys, 0.5f), 2.0f);
  EXPECT_FLOAT_EQ(SampleKeys(keys, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(SampleKeys(keys, 9.0f), -1.0f);
  EXPECT_FLOAT_EQ(SampleKeys(std::vector<Keyframe<float>>{}, 1.0f), 0.0f);
  // Rotation keys take the short way: 350 degrees to 10 degrees passes 0, not 180.
  const std::vector<Keyframe<Quat>> turn{{0.0f, FromEuler(Vec3{0.0f, 350.0f, 0.0f})},
                                         {1.0f, FromEuler(Vec3{0.0f, 10.0f, 0.0f})}};
  EXPECT_NEAR(Angle(SampleKeys(turn, 0.5f), kIdentityRotation), 0.0f, 1e-2f);
  AnimationClip loop("l", 2.0f, true);
  EXPECT_FLOAT_EQ(loop.ClipTime(5.0), 1.0f);
  EXPECT_FLOAT_EQ(AnimationClip("o", 2.0f).ClipTime(5.0), 2.0f);
}

// An Animator samples from where it read last; whatever the times do (forward a frame at a
// time, round a loop, back, far ahead, onto keys and keys that share a time, past both
// ends) and whatever the cursor held, the value is the search's, bit for bit.
TEST(AnimationClipSampling, AKeptCursorSamplesExactlyAsTheSearch) {
  const std::vector<Keyframe<float>> floats{{0.0f, 1.0f}, {0.25f, 3.0f}, {0.5f, -1.0f}, {0.5f, 4.0f},
                                            {0.75f, 2.0f}, {1.0f, 0.5f}};
  std::vector<Keyframe<Vec3>> points;
  std::vector<Keyframe<Quat>> turns;
  for (const Keyframe<float>& k : floats) {
    points.push_back({k.time, Vec3(k.value, -k.value, 2.0f * k.value)});
    turns.push_back({k.time, FromEuler(Vec3(10.0f * k.value, 40.0f * k.value, 0.0f))});
  }
  std::vector<float> times;
  for (int i = 0; i <= 70; ++i) times.push_back(static_cast<float>(i) / 60.0f);  // forward, past the end
  for (const float t : {0.0f, 0.5f, 0.5f, 0.25f, 0.9f, 0.1f, -1.0f, 2.0f, 0.75f, 0.7499f, 1.0f, 0.26f}) times.push_back(t);
  for (const std::uint32_t start : {0u, 3u, 5u, 1000u}) {
    SCOPED_TRACE(start);
    std::uint32_t a = start, b = start, c = start;
    for (const float t : times) {
      SCOPED_TRACE(t);
      EXPECT_EQ(SampleKeys(floats, t, a), SampleKeys(floats, t));
      EXPECT_EQ(SampleKeys(points, t, b), SampleKeys(points, t));
      EXPECT_EQ(SampleKeys(turns, t, c), SampleKeys(turns, t));
    }
  }
}

// A rotation sampled with the span its last sample kept is the plain slerp's, bit for bit:
// keys turning the long way round (the second key is turned over), keys so near that the
// slerp mixes them, a key repeated, a half turn, and a span kept from another pair of keys.
TEST(AnimationClipSampling, AKeptSlerpSpanSamplesExactlyAsTheSlerp) {
  const Quat half = FromEuler(Vec3(0.0f, 179.0f, 0.0f));
  const std::vector<Keyframe<Quat>> turns{
      {0.0f, FromEuler(Vec3(10.0f, 20.0f, 30.0f))},
      {0.2f, -FromEuler(Vec3(15.0f, 25.0f, 28.0f))},  // the other hemisphere: the short way is through the negation
      {0.4f, -FromEuler(Vec3(15.0f, 25.0f, 28.001f))},  // close enough to be mixed
      {0.6f, -FromEuler(Vec3(15.0f, 25.0f, 28.001f))},  // the same again
      {0.8f, half},
      {1.0f, glm::normalize(Quat(-half.w, half.x, half.y, -half.z))},
      {1.0f, kIdentityRotation},                  // two keys at one time
      {1.5f, FromEuler(Vec3(-80.0f, 0.0f, 90.0f))}};
  std::vector<float> times;
  for (int i = 0; i <= 100; ++i) times.push_back(static_cast<float>(i) / 60.0f);
  for (const float t : {0.3f, 0.1f, 1.4f, 0.0f, 1.0f, 0.999f, 2.0f, -1.0f, 0.5f}) times.push_back(t);
  SlerpSpan span;
  std::uint32_t kept = 0, plain = 0;
  for (const float t : times) {
    SCOPED_TRACE(t);
    const Quat a = SampleKeys(turns, t, kept, span);
    const Quat b = SampleKeys(turns, t, plain);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.w << " " << a.x << " " << a.y << " " << a.z;
  }
}

}  // namespace
}  // namespace lr::test
