// The runner's animation on a built model: a parameter for everything the runner sets, a
// clip for each that really moves the model's parts, the strongest state winning, and the
// way back to running once a parameter is false again.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "scenes/models/characters.h"
#include "scenes/models/runner_animation.h"
#include "tests/anim/anim_fixture.h"
#include "tests/scenes/model_probe.h"

namespace lr::test {
namespace {

using namespace scenes::models;

// Every bool the runner sets on its model.
const char* const kRunnerParameters[] = {"play",          "again",       "die",       "jump",      "down",
                                         "cut",           "cash",        "nam",       "downhavevan", "muvinftoright",
                                         "muvingtolef",   "phaitruot",   "traitruot", "touchship", "van",
                                         "bay",           "flylong",     "rungiay"};

// These strings serve twice: as track names in a clip and as child paths under the model's root. A
// renamed part has to keep both in step, or its lookup gives null.
const std::string_view kPartPaths[] = {kHips,   kBody,   kHead,   kUpperArmL, kForearmL, kHandL, kUpperArmR, kForearmR,
                                       kHandR,  kThighL, kShinL,  kFootL,     kThighR,   kShinR, kFootR};

class RunnerAnimationTest : public ::testing::Test, public AnimWorld {
 protected:
  // The members are built in the order they are declared, and the model takes both the holder and
  // the controller, so it has to stay the last of the three.
  RunnerAnimationTest()
      : holder(world.CreateObject("runner")),
        controller(MakeRunnerController()),
        model(BuildCharacter(world, holder, Character::Chinh, controller)) {}

  const AnimationClip& ClipOf(std::string_view state) const {
    const int index = controller->FindState(state);
    // An unknown name gives a negative index. The expectation reports it and the clamp to 0 below
    // then hands back the first state's clip, because a fatal assertion cannot be used in a
    // function that returns a value.
    EXPECT_GE(index, 0) << state;
    return *controller->layers()[0].states[static_cast<std::size_t>(std::max(index, 0))].clip;
  }

  // Starts the model over with these parameters true and lets it settle for `seconds`.
  void PlayWith(std::initializer_list<const char*> on, float seconds = 0.3f) {
    // Setting the controller again is what separates one table row from the next: the loop below
    // only turns parameters on, so nothing here would switch off what the row before had set.
    model.animator->SetController(controller);
    for (const char* name : on) model.animator->SetBool(name, true);
    // The cast drops a part frame, so the model may settle for slightly less than the time asked.
    Frames(static_cast<int>(seconds / kFrame));
  }

  GameObject& holder;
  std::shared_ptr<const AnimatorController> controller;
  CharacterParts model;
};

TEST_F(RunnerAnimationTest, TheControllerKnowsEveryParameterTheRunnerSets) {
  // The equal count, together with finding each name below, also catches the opposite mistake: a
  // parameter in the controller that the runner has no use for.
  EXPECT_EQ(controller->parameters().size(), std::size(kRunnerParameters));
  for (const char* name : kRunnerParameters) {
    EXPECT_GE(controller->FindParameter(name), 0) << name;
    EXPECT_TRUE(model.animator->HasParameter(name)) << name;
  }
}

// Each state's clip keys the whole body and takes it well away from standing still; the
// looping ones keep moving through the loop.
TEST_F(RunnerAnimationTest, EveryClipMovesTheBody) {
  for (const AnimatorStateDef& state : controller->layers()[0].states) {
    SCOPED_TRACE(state.name);
    ASSERT_NE(state.clip, nullptr);
    const AnimationClip& clip = *state.clip;
    for (std::string_view path : kPartPaths) EXPECT_NE(clip.FindTrack(path), nullptr) << path;
    EXPECT_EQ(clip.FindTrack(""), nullptr) << "the model object itself is left where the runner puts it";

    float fromRest = 0.0f, overLoop = 0.0f;
    // The upper arms are the only parts whose rest is not the identity. The right one mirrors the
    // left, so its rest is the inverse turn, +6 about z instead of -6.
    const Quat restArm = FromEuler({0.0f, 0.0f, -6.0f});  // the built pose, arms a little out
    // Twenty steps give 21 samples with both ends included: k = 0 is the clip's start, k = 10 its
    // middle and k = 20 its full length.
    for (int k = 0; k <= 20; ++k) {
      const float t = clip.length() * static_cast<float>(k) / 20.0f;
      for (std::string_view path : kPartPaths) {
        const TransformTrack& track = *clip.FindTrack(path);
        const Quat now = SampleKeys(track.rotation, t);
        const Quat rest = path == kUpperArmL ? restArm : path == kUpperArmR ? glm::inverse(restArm) : kIdentityRotation;
        // The forearms don't count here, so a clip that bends nothing but the elbows cannot pass
        // as leaving the standing pose.
        if (path != kForearmL && path != kForearmR) fromRest = std::max(fromRest, Angle(now, rest));
        // Each sample is measured against the clip's first pose and the largest turn is kept, so a
        // loop that comes back to its start still shows the movement in between.
        overLoop = std::max(overLoop, Angle(now, SampleKeys(track.rotation, 0.0f)));
      }
    }
    EXPECT_GT(fromRest, 20.0f) << "some part turns well away from standing";
    if (clip.loop()) {
      EXPECT_GT(overLoop, 10.0f) << "a looping clip keeps moving";
    }
  }
}

// Which state the parameters lead to, on the model itself: the clip's pose is what its parts show.
TEST_F(RunnerAnimationTest, EachParameterPlaysItsStateOnTheModelsParts) {
  // The rows with several parameters pin down the priorities. "van" picks a variant of its own for
  // a jump ("jumpvan"), "cut" beats "die", "die" beats "jump", and a sideways move beats the jump
  // it happens in.
  const struct {
    std::initializer_list<const char*> on;
    const char* state;
  } cases[] = {
      {{}, "idle"},
      {{"play"}, "play"},
      {{"play", "down"}, "play"},  // on the ground "down" stays true: it is no pose of its own
      {{"play", "rungiay"}, "rungiay"},
      {{"play", "van"}, "van"},
      {{"play", "van", "rungiay"}, "van"},
      {{"play", "jump"}, "jump"},
      {{"play", "van", "jump"}, "jumpvan"},
      {{"play", "nam"}, "nam"},
      {{"play", "van", "downhavevan"}, "downhavevan"},
      {{"play", "muvinftoright"}, "muvinftoright"},
      {{"play", "muvingtolef"}, "muvingtolef"},
      {{"play", "van", "phaitruot"}, "phaitruot"},
      {{"play", "van", "traitruot"}, "traitruot"},
      {{"play", "touchship"}, "touchship"},
      {{"play", "bay"}, "bay"},
      {{"play", "flylong"}, "flylong"},
      {{"play", "cash"}, "cash"},
      {{"play", "again"}, "again"},
      {{"play", "die", "jump"}, "die"},
      {{"play", "die", "cut"}, "cut"},  // held by the chaser wins over lying dead
      {{"play", "bay", "flylong"}, "flylong"},
      {{"play", "jump", "muvinftoright"}, "muvinftoright"},
  };
  for (const auto& c : cases) {
    PlayWith(c.on);
    SCOPED_TRACE(c.state);
    // Fatal, because comparing the parts with this row's clip means nothing while another state is
    // playing.
    ASSERT_TRUE(model.animator->IsInState(c.state)) << "in " << model.animator->currentStateName();
    // During a transition the parts show a blend of two clips and would match neither of them.
    ASSERT_FALSE(model.animator->IsInTransition());
    const AnimationClip& clip = ClipOf(c.state);
    // The normalized time counts in clip lengths, so the product is in seconds: 0.5 of a 0.8 s
    // clip is 0.4 s. ClipTime then gives the time at which the keys are sampled.
    const float t = clip.ClipTime(model.animator->normalizedTime() * clip.length());
    for (std::string_view path : kPartPaths) {
      const GameObject* part = model.root->FindChild(path);
      ASSERT_NE(part, nullptr) << path;
      // Local rotations are compared, since a world rotation would also carry the turns of the
      // part's parents.
      EXPECT_LT(Angle(part->transform().localRotation(), SampleKeys(clip.FindTrack(path)->rotation, t)), 1.0f) << path;
    }
    // The hips are the one part whose position is compared as well; the others are checked by
    // rotation alone.
    EXPECT_LT(Distance(model.hips->transform().localPosition(), SampleKeys(clip.FindTrack(kHips)->position, t)), 0.01f);
  }
}

// Just one parameter is cleared and the rest stay true, so the model must fall back to the
// strongest state left: with "cut" off and "die" still on it lies dead and does not run.
TEST_F(RunnerAnimationTest, BackToRunningOnceTheParameterIsFalse) {
  const struct {
    std::initializer_list<const char*> on;
    const char* off;
    const char* back;
  } cases[] = {
      {{"play", "nam"}, "nam", "play"},
      {{"play", "muvingtolef"}, "muvingtolef", "play"},
      {{"play", "rungiay", "touchship"}, "touchship", "rungiay"},
      {{"play", "van", "phaitruot"}, "phaitruot", "van"},
      {{"play", "bay"}, "bay", "play"},
      {{"play", "die"}, "die", "play"},
      {{"play", "cut", "die"}, "cut", "die"},
      {{"play", "flylong"}, "flylong", "play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.off) + " off");
    PlayWith(c.on);
    model.animator->SetBool(c.off, false);
    Frames(static_cast<int>(1.0f / kFrame));
    EXPECT_TRUE(model.animator->IsInState(c.back)) << "in " << model.animator->currentStateName();
  }
}

// The landing is reached while "jump" is still true, and the run only after "jump" is cleared.
// "down" stays true to the end, so it must not hold the runner in the landing.
TEST_F(RunnerAnimationTest, AJumpLandsThroughItsLandingIntoTheRun) {
  PlayWith({"play", "jump"});
  ASSERT_TRUE(model.animator->IsInState("jump"));
  model.animator->SetBool("down", true);
  Frames(6);
  EXPECT_TRUE(model.animator->IsInState("down"));
  model.animator->SetBool("jump", false);
  Frames(static_cast<int>(0.6f / kFrame));
  EXPECT_TRUE(model.animator->IsInState("play")) << "in " << model.animator->currentStateName();
}

TEST_F(RunnerAnimationTest, TheArmsReachForTheirGoals) {
  PlayWith({"play", "bay"});
  // The goal is fixed in the body's space and turned into a world point once, after the model has
  // settled. Any drift of the body in the two frames that follow counts against the 3 cm allowed.
  const Vec3 goal = model.body->transform().TransformPoint({0.25f, 0.15f, 0.3f});
  model.animator->SetHandGoal(Hand::Right, goal);
  model.animator->SetHandWeight(Hand::Right, 1.0f);
  Frames(2);
  EXPECT_LT(Distance(model.handR->transform().position(), goal), 0.03f) << "the right hand on a jetpack grip";
}

}  // namespace
}  // namespace lr::test
