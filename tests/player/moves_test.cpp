// The runner's moves through its rigid body: lane changes and their queueing, the lane snap,
// the return after a bump, jumps with and without super sneakers, rolls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tests/player/runner_world.h"

namespace lr::test {
namespace {

// Bullet's contacts leave a body that was stopped a few billionths of a unit a second sideways.
constexpr float kStill = 1e-3f;

// Starts the runner's move sequences directly, without input, and checks speed, position and
// collider shape after a number of frames or physics steps. A sequence runs up to its first wait
// as soon as it is started, so some effects are checked at once and others after a frame or step.
// Every case begins with StartRun, and the item flags a case raises decide which variant of a move
// it gets.
class RunnerMoves : public RunnerWorld {
 protected:
  // The flags are static and outlive the world. A failed ASSERT leaves a test before its own
  // clean-up, so they are cleared here as well.
  void TearDown() override {
    for (bool* flag : {&Manageritem::giay, &Manageritem::baycoin, &Manageritem::baylongcoin, &Manageritem::van})
      *flag = false;
  }
  void Start(Sequence (Playermuving::*move)()) { runner().StartSequence((runner().*move)()); }
};

// Lanes lie at -2.5, 0 and 2.5, so the ties are at -1.25 and 1.25: they go to -2.5 and 0.
// Positions beyond an outer lane still give that lane, as 3.5 gives 2.5.
TEST(NearestLaneCentreTest, TiesGoToTheLowerLane) {
  const std::pair<float, float> cases[] = {
      {-3.4f, -2.5f}, {-1.25f, -2.5f}, {-1.2f, 0.0f}, {0.3f, 0.0f}, {1.25f, 0.0f}, {1.3f, 2.5f}, {3.5f, 2.5f},
  };
  for (const auto& [x, lane] : cases) EXPECT_EQ(NearestLaneCentre(x), lane) << x;
}

// The names run against the axis: Muvingleft goes toward plus x with style 1, Muvingright toward
// minus x with style 0. On a board the motion is the same, but a different animation parameter is
// raised and held for 0.4 s.
TEST_F(RunnerMoves, ALaneChangeCoversOneLaneAtFifteenAndStopsOnTheCentre) {
  struct Case {
    Sequence (Playermuving::*move)();
    bool board;
    float lane;
    int style;
    const char* parameter;
    float parameterSeconds;
  };
  const Case cases[] = {
      {&Playermuving::Muvingleft, false, 2.5f, 1, "muvinftoright", 0.3f},
      {&Playermuving::Muvingright, false, -2.5f, 0, "muvingtolef", 0.25f},
      {&Playermuving::Muvingleft, true, 2.5f, 1, "phaitruot", 0.4f},
      {&Playermuving::Muvingright, true, -2.5f, 0, "traitruot", 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    StartRun();
    Manageritem::van = c.board;
    const float z = at().z;
    // Physics steps do not match frames one to one, so the forward run is worked out from the
    // steps really taken, 0.3 each (15 a second at 0.02 s). One step gives 0.3 + 0.2 = 0.5.
    const std::int64_t steps = world->time().physicsStepCount;
    Start(c.move);
    EXPECT_TRUE(SwipePlayed());
    Frames(1);
    EXPECT_FLOAT_EQ(velocity().x, c.lane / 2.5f * 15.0f);
    EXPECT_FLOAT_EQ(runner().lastvectoryx, c.lane / 2.5f * 15.0f);
    EXPECT_EQ(runner().stylemuving, c.style);
    EXPECT_EQ(runner().poinstart, 0.0f);
    EXPECT_TRUE(Bool(c.parameter));
    const float run = 0.3f * static_cast<float>(world->time().physicsStepCount - steps);
    EXPECT_NEAR(at().z, z + run + 0.2f, 0.01f) << "a change steps 0.2 forward";

    // The two looks bracket the parameter's time: for 0.3 s it must still be up at about 0.25 and
    // down at about 0.35. By the second look the change itself is long over.
    Seconds(c.parameterSeconds - 0.05f);
    EXPECT_TRUE(Bool(c.parameter));
    Seconds(0.1f);
    EXPECT_FALSE(Bool(c.parameter));
    EXPECT_EQ(at().x, c.lane) << "1/6 s at 15 covers the lane";
    EXPECT_NEAR(velocity().x, 0.0f, kStill);
    EXPECT_FLOAT_EQ(runner().distince, 2.5f);
    Manageritem::van = false;
  }
}

TEST_F(RunnerMoves, NoChangeWhileTheRunIsStillSlow) {
  StartRun();
  // Both directions are refused at this speed, before the swipe sound and before lastvectoryx is
  // written.
  Playermuving::speedmuving = 5.0f;
  Start(&Playermuving::Muvingleft);
  Start(&Playermuving::Muvingright);
  EXPECT_FALSE(SwipePlayed());
  Frames(20);
  EXPECT_EQ(at().x, 0.0f);
  EXPECT_EQ(runner().lastvectoryx, 0.0f);
}

TEST_F(RunnerMoves, TwoQuickChangesCrossTwoLanesOneAfterTheOther) {
  StartRun({-2.5f, 0.8f, 20.0f});
  Start(&Playermuving::Muvingleft);
  Frames(3);
  Start(&Playermuving::Muvingleft);  // waits while the first still moves
  // The start point is still the first change's, which shows that the second has been queued and
  // not begun.
  ASSERT_EQ(runner().poinstart, -2.5f);
  // Between two of its checks (two frames apart) a change may run up to half a unit past its
  // lane; the next check puts it back, and only then does the second one start, from the centre.
  int second = 0, outer = 0;
  // Three frames have already passed, so counting from 4 keeps the frame numbers measured from the
  // first change.
  for (int frame = 4; frame <= 60 && !outer; ++frame) {
    Frames(1);
    ASSERT_LE(at().x, 3.0f);
    if (!second && runner().poinstart != -2.5f) {
      second = frame;
      EXPECT_EQ(runner().poinstart, 0.0f) << "the second change starts from the centre lane";
      EXPECT_EQ(at().x, 0.0f);
      EXPECT_EQ(velocity().x, 15.0f);
    }
    if (at().x == 2.5f) outer = frame;
  }
  EXPECT_NEAR(second * kGameFrame, 0.2f, 0.05f) << "1/6 s and the check that sees it";
  EXPECT_NEAR(outer * kGameFrame, 0.4f, 0.07f) << "two changes of 1/6 s and their checks";
  EXPECT_NEAR(velocity().x, 0.0f, kStill);
}

TEST_F(RunnerMoves, OutwardFromAnOuterLaneTheClampHoldsItUntilTheSideSpeedStops) {
  StartRun({2.5f, 0.8f, 20.0f});
  // The probe keeps a position for the physics steps, so the widest point is seen even if it falls
  // between two frames.
  StepProbe& probe = Probe();
  Start(&Playermuving::Muvingleft);
  Seconds(1.0f);
  ASSERT_FALSE(probe.positions.empty());
  float widest = 0.0f;
  for (const Vec3& p : probe.positions) widest = std::max(widest, p.x);
  // The clamp lies one unit outside the outer lane. It holds the position and not the speed, which
  // is why the runner is still pushing outward after a second.
  EXPECT_EQ(widest, 3.5f);
  EXPECT_GT(velocity().x, 1.0f) << "the change gave up after its 20 checks, still pushing out";

  runner().rb->SetVelocity(Vec3(0.0f));  // as a side wall would
  Steps(1);
  EXPECT_EQ(at().x, 2.5f) << "the lane snap of the next step";
}

TEST_F(RunnerMoves, AfterAFlightAChangeTowardTheEdgeIsRefused) {
  StartRun({2.5f, 0.8f, 20.0f});
  // With this flag set, a change from 2.5 toward plus x is refused before it sounds, while one
  // toward the centre runs as usual.
  runner().delayleftright = true;
  Start(&Playermuving::Muvingleft);
  EXPECT_FALSE(SwipePlayed());
  Frames(10);
  EXPECT_EQ(at().x, 2.5f);
  Start(&Playermuving::Muvingright);
  Seconds(0.3f);
  EXPECT_EQ(at().x, 0.0f) << "toward the centre it goes";
}

TEST_F(RunnerMoves, TheVerticalSpeedOfAChangeDependsOnTheHeight) {
  // Equal low and high demand an exact speed. The ground case has a range because the runner keeps
  // whatever small vertical speed its contact gives it.
  struct Case {
    const char* name;
    float y;
    bool roof;  // standing on a train roof at that height
    bool jetpack;
    float low, high;  // the vertical speed the change gives
  };
  const Case cases[] = {
      {"ground keeps its own", 0.8f, false, false, -0.3f, 0.3f},
      {"roof hop", 4.0f, true, false, 5.0f, 5.0f},
      {"above the roofs", 5.0f, false, false, -3.5f, -3.5f},
      {"jetpack flight", 5.0f, false, true, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    Place({0.0f, c.y, at().z});  // in the menu the runner is held below 4
    if (c.roof) {
      // The capsule's foot is 0.965 below the runner's origin: 0.08 of centre offset and half of
      // the height 1.77. For y = 4 the roof is therefore at 3.035 and the runner stands on it
      // without dropping.
      Platform("roof", 0.0f, c.y - 0.965f, 2.0f);
      Steps(10);
      ASSERT_NEAR(at().y, c.y, 0.05f);
    }
    Manageritem::baycoin = c.jetpack;
    // Cleared so that any vertical speed seen after the step comes from the change and not from
    // falling.
    runner().rb->SetVelocity(Vec3(0.0f));
    Start(&Playermuving::Muvingleft);
    Steps(1);  // the change sets its speed after this step
    EXPECT_EQ(velocity().x, 15.0f);
    EXPECT_GE(velocity().y, c.low);
    EXPECT_LE(velocity().y, c.high);
    Manageritem::baycoin = false;
  }
}

TEST_F(RunnerMoves, ABumpDuringAChangeSendsTheRunnerBackToWhereItStarted) {
  struct Case {
    Sequence (Playermuving::*move)();
    Sequence (Playermuving::*back)();
  };
  for (const Case& c : {Case{&Playermuving::Muvingleft, &Playermuving::backlastpositionright},
                        Case{&Playermuving::Muvingright, &Playermuving::backlastpositionleft}}) {
    StartRun();
    Start(c.move);
    Frames(4);
    // Folds both directions into one check: at x = -1 with a sign of -1 the product is 1, so the
    // runner must be more than 0.3 out on the side it was heading for.
    const float sign = runner().lastvectoryx > 0.0f ? 1.0f : -1.0f;
    ASSERT_GT(sign * at().x, 0.3f);
    // What the side contact does: turn the runner round and hand over to the return.
    runner().rb->SetVelocity({-runner().lastvectoryx, 0.0f, 0.0f});
    // The change is still making its checks at this point. The flag tells it to leave, and it is
    // false again once that has happened.
    runner().touchtheship = true;
    Start(c.back);
    Seconds(0.3f);
    EXPECT_EQ(at().x, 0.0f);
    EXPECT_NEAR(velocity().x, 0.0f, kStill);
    EXPECT_FALSE(runner().touchtheship) << "the change's check saw the bump and left";
  }
}

TEST_F(RunnerMoves, TheLaneSnapPutsAStillRunnerOnTheNearestCentreTiesGoingLow) {
  for (const auto& [x, lane] : {std::pair{-1.25f, -2.5f}, std::pair{1.25f, 0.0f}, std::pair{2.9f, 2.5f}}) {
    StartRun({x, 0.8f, 20.0f});
    // The snap also straightens the runner, so the turn of 30 degrees must be gone after the same
    // step.
    runner().transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(at().x, lane) << x;
    EXPECT_EQ(runner().transform().rotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  // Moving sideways it waits: the snap comes once the motion has stopped.
  StartRun();
  Place({-1.25f, 0.8f, at().z});
  // At 2 a second the runner gains 0.04 a step, so three steps bring it from the tie at -1.25 to
  // about -1.13. A snap at the start would have gone to -2.5; after the motion the nearest centre
  // is 0.
  runner().rb->SetVelocity({2.0f, 0.0f, 0.0f});
  runner().StartSequence(runner().backtotruposison());
  Steps(3);
  EXPECT_GT(at().x, -1.25f);
  runner().rb->SetVelocity(Vec3(0.0f));
  Steps(1);
  EXPECT_EQ(at().x, 0.0f);
}

TEST_F(RunnerMoves, AJumpStartsOnlyFromAContactAndPullsAtForty) {
  StartRun();
  const float z = at().z;
  runner().Jump();
  EXPECT_EQ(velocity(), Vec3(0.0f, 15.0f, 0.0f));
  EXPECT_EQ(physics->gravity(), Vec3(0.0f, -40.0f, 0.0f));
  EXPECT_FLOAT_EQ(at().z, z + 0.2f);
  EXPECT_TRUE(Bool("jump"));
  EXPECT_FALSE(Bool("down"));
  EXPECT_TRUE(SwipePlayed());
  EXPECT_FALSE(runner().alowjupm);

  Frames(10);
  const float vy = velocity().y;
  // The speed must have dropped well below 15, or a second jump that wrongly took effect could not
  // be told from the first.
  ASSERT_LT(vy, 10.0f);
  runner().Jump();
  EXPECT_EQ(velocity().y, vy) << "in the air a second jump does nothing";
  runner().alowjupm = true;  // what a landing does
  const float from = at().y;
  runner().Jump();
  EXPECT_EQ(velocity().y, 15.0f);

  float top = 0.0f;
  // Each height is read before its frame is run, so the starting height counts, and the last frame
  // leaves the runner where the landing is checked. The expected rise is 15 * 15 / 80, about 2.81.
  for (int i = 0; i < 60; ++i, Frames(1)) top = std::max(top, at().y);
  EXPECT_NEAR(top, from + 15.0f * 15.0f / 80.0f, 0.3f);  // at 15 against 40
  EXPECT_NEAR(at().y, 0.8f, 0.1f) << "back on the ground within a second";
}

TEST_F(RunnerMoves, NoJumpDuringAFlight) {
  for (bool* flight : {&Manageritem::baycoin, &Manageritem::baylongcoin}) {
    StartRun();
    *flight = true;
    runner().Jump();
    // Still true: the jump was refused before it used up the contact.
    EXPECT_TRUE(runner().alowjupm);
    EXPECT_FALSE(Bool("jump"));
    EXPECT_NE(physics->gravity().y, -40.0f);
    *flight = false;
  }
}

// A sneakers jump starts at 27, so the 15 seen one frame later can come from the retry and not
// from the first attempt.
TEST_F(RunnerMoves, AJumpThatDoesNotTakeIsRetriedAtFifteenEvenWithSneakers) {
  StartRun();
  Manageritem::giay = true;
  runner().Jump();
  runner().rb->SetVelocity(Vec3(0.0f));  // held down the moment it started
  Frames(1);
  EXPECT_EQ(velocity().y, 15.0f);
}

// The rise ends at a height and not when gravity has used up the speed: 27 against 15 would carry
// the runner about 24 units. With base 2 the top must lie between 9 and 9.5, where 27 / 60 is the
// rise of one frame.
TEST_F(RunnerMoves, SneakersJumpRisesAtTwentySevenAndStopsSevenAboveItsBase) {
  for (const float base : {0.0f, 2.0f}) {
    SCOPED_TRACE(base);
    StartRun();
    runner().tranformlimzcheckjump = base;
    Manageritem::giay = true;
    runner().Jump();
    EXPECT_EQ(velocity(), Vec3(0.0f, 27.0f, 0.0f));
    EXPECT_EQ(physics->gravity(), Vec3(0.0f, -15.0f, 0.0f));
    float top = 0.0f;
    for (int i = 0; i < 90; ++i, Frames(1)) top = std::max(top, at().y);
    EXPECT_GE(top, base + 7.0f);
    EXPECT_LE(top, base + 7.0f + 27.0f / 60.0f + 0.05f) << "stopped at the first look past the top";
    EXPECT_EQ(physics->gravity(), Vec3(0.0f, -9.8f, 0.0f));
    Manageritem::giay = false;
    // Stands in for the landing, without which the second jump would be refused.
    runner().alowjupm = true;
    runner().Jump();
    EXPECT_EQ(physics->gravity(), Vec3(0.0f, -40.0f, 0.0f)) << "the next ordinary jump pulls hard again";
  }
}

TEST_F(RunnerMoves, ARollGoesLowForHalfASecondAndSneakersKeepItLow) {
  struct Case {
    const char* name;
    bool sneakers;
    bool board;
    float vy;
  };
  const Case cases[] = {
      {"plain", false, false, -10.0f},
      {"super sneakers", true, false, -15.0f},
      {"on a board", false, true, -10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    Manageritem::giay = c.sneakers;
    Manageritem::van = c.board;
    // The flag alone is not enough for the board case; the runner must be put on the board as
    // well.
    if (c.board) runner().SetVan(true);
    Start(&Playermuving::Muvingdow);
    EXPECT_TRUE(SwipePlayed());
    EXPECT_EQ(velocity(), Vec3(0.0f, c.vy, 0.0f));
    EXPECT_EQ(shape().center, kLowShape.center);
    EXPECT_EQ(shape().height, kLowShape.height);
    EXPECT_EQ(Bool("nam"), !c.board);
    EXPECT_EQ(Bool("downhavevan"), c.board);
    EXPECT_EQ(Obj("downvan").activeSelf(), c.board);
    // On a board the roll hides nvgirlboards and shows downvan in its place, then swaps them back
    // at the end. Without a board neither is shown, before or after.
    EXPECT_EQ(Obj("nvgirlboards").activeSelf(), false);

    // Looks at 0.45 s and at 0.55 s, on either side of the half second. With sneakers the
    // animation flags end on time too, but the low shape stays.
    Seconds(0.45f);
    EXPECT_EQ(shape().height, kLowShape.height);
    Seconds(0.1f);
    EXPECT_EQ(shape().height, c.sneakers ? kLowShape.height : kStandingShape.height);
    EXPECT_EQ(shape().center, c.sneakers ? kLowShape.center : kStandingShape.center);
    EXPECT_FALSE(Bool("nam"));
    EXPECT_FALSE(Bool("downhavevan"));
    EXPECT_EQ(Obj("nvgirlboards").activeSelf(), c.board);
    EXPECT_FALSE(Obj("downvan").activeSelf());
    Manageritem::giay = Manageritem::van = false;
  }
}

TEST_F(RunnerMoves, ARollDuringAFlightOnlySounds) {
  StartRun();
  Manageritem::baycoin = true;
  Start(&Playermuving::Muvingdow);
  EXPECT_TRUE(SwipePlayed());
  // An ordinary roll has the low shape as soon as it is started, so checking without a wait is
  // enough to show that this one was refused.
  EXPECT_EQ(shape().height, kStandingShape.height);
  EXPECT_FALSE(Bool("nam"));
}

}  // namespace
}  // namespace lr::test
