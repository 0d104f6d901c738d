// The runner's state and frame loop: creation, the score, forward motion and the clamps,
// the menu hold, placing for a run, pause and resume.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/player/runner_world.h"

namespace lr::test {
namespace {

// These tests put the runner in a known state, advance the world by physics steps or frames, and
// compare the result with worked-out numbers. Physics steps are 0.02 s, so 50 of them make one
// second and carry a run 15 units. Much of the state is static and survives a scene load, which is
// why tests set or clear those values themselves. Where a later correction could hide a result, a
// probe records the position at each step.
class RunnerLoop : public RunnerWorld {};

// Compares axis by axis, so a failure names the axis. The tolerance applies to each one
// separately, not to the distance between the points.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RunScoreTest, SinglePrecisionProductsTruncatedTowardZeroAndNeverBelowIt) {
  struct Case {
    float distance, scale;
    int score;
  };
  // The score per unit does not grow in proportion to the scale: 0.8 gives 3.993 a unit, not 0.8
  // times 6.591. Fractions are dropped, so 659.1 becomes 659 and 399.3 becomes 399.
  const Case cases[] = {
      {100.0f, 1.0f, 659},   // 6.591 a unit
      {100.0f, 0.8f, 399},   // 3.993 a unit
      {1000.0f, 1.15f, 9145},
      {-0.1f, 1.0f, 0},      // -0.659 truncates to 0, not -1
      {-1.0f, 1.0f, 0},      // behind the start: never below 0
      {-500.0f, 0.8f, 0},
      {0.0f, 1.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RunScore(c.distance, c.scale), c.score) << c.distance << " at " << c.scale;
}

TEST_F(RunnerLoop, CreationTakesTheBodyHidesTheFlightPropsAndPublishesItself) {
  // Both statics start out true, so finding them false afterwards shows that creation cleared
  // them.
  Playermuving::backnowmuvingship = true;
  Playermuving::isplay = true;
  LoadScene({0.0f, 0.8f, 4.0f});
  Playermuving& p = runner();
  EXPECT_EQ(Playermuving::player.get(), &p);
  EXPECT_FALSE(Playermuving::isplay);
  EXPECT_FALSE(Playermuving::backnowmuvingship);
  EXPECT_EQ(p.rb, p.gameObject().GetComponent<Rigidbody>());
  EXPECT_EQ(p.head, &Obj("head"));
  EXPECT_FLOAT_EQ(p.savethetranformcheckformuvingvoin, 4.0f);
  // The model's place is the runner's own, 1 unit lower: 0.8 - 1.0 = -0.2.
  ExpectNear(p.posisonanimation, {0.0f, -0.2f, 4.0f});
  for (const char* hidden : {"baycao", "baycaodai", "baycaodai1", "baycaodai2", "nvgirlboards"})
    EXPECT_FALSE(Obj(hidden).activeSelf()) << hidden;
  EXPECT_TRUE(p.alowjupm);
  EXPECT_TRUE(p.allowcall);
}

TEST_F(RunnerLoop, TheScoreFollowsTheDistanceAndStopsWithTheTimeScale) {
  StartRun();
  Probe();
  // The score counts from this z, so with 0 here the runner's z is the distance itself.
  runner().savethetranformcheckformuvingvoin = 0.0f;
  Place({0.0f, 0.8f, 100.0f});
  Steps(1);
  // One step adds 0.3 units, so counting after the move would give 100.3 * 6.591, or 661.
  EXPECT_EQ(UImanager::coinmuving, 659) << "counted before the step carries the runner on";

  world->time().timeScale = 0.8f;
  Playermuving::speedmuving = 0.0f;  // stands at z = 100 however many steps the frame holds
  Place({0.0f, 0.8f, 100.0f});
  world->RunFrame(0.03f);
  EXPECT_EQ(UImanager::coinmuving, 399);

  world->time().timeScale = 0.0f;
  // An arbitrary marker value: any write to the score while time stands still would replace it.
  UImanager::coinmuving = 12345;
  const float z = at().z;
  Frames(30);
  EXPECT_EQ(UImanager::coinmuving, 12345);
  EXPECT_FLOAT_EQ(at().z, z);
}

TEST_F(RunnerLoop, ARunCarriesTheRunnerAndItsCompanionForward) {
  StartRun();
  GameObject& checkdie = Obj("checkdie");
  const float z0 = at().z, companion0 = checkdie.transform().position().z;
  Steps(50);
  // 50 steps of 0.02 s at 15 units a second make 15 units.
  EXPECT_NEAR(at().z - z0, 50 * 15.0f * kPhysicsStep, 1e-3f);
  EXPECT_NEAR(checkdie.transform().position().z - companion0, 50 * 15.0f * kPhysicsStep, 1e-3f);
  EXPECT_NEAR(at().y, 0.8f, 0.05f);
  const Vec3 model = runner().playermodol->transform().position();
  EXPECT_NEAR(model.y, at().y - 1.0f, 0.02f);
  EXPECT_NEAR(model.z, at().z, 0.02f);

  // On a board the companion rides with the runner, and the model is left to the board.
  Manageritem::van = true;
  // Shown by hand first, so the checks tell apart a step that leaves it alone on a board from one
  // that hides it off the board.
  Obj("downvan").SetActive(true);
  runner().playermodol->transform().SetPosition(at() + Vec3(0.0f, -0.7f, 0.0f));  // lifted onto the board
  // Taken relative to the runner, because the step moves both forward and a world position would
  // change anyway.
  const Vec3 onBoard = runner().playermodol->transform().localPosition();
  Steps(1);
  // The companion may lag by one step of travel, 0.3 units, plus rounding.
  EXPECT_NEAR(checkdie.transform().position().z, at().z, 0.31f);
  EXPECT_TRUE(Obj("downvan").activeSelf());
  ExpectNear(runner().playermodol->transform().localPosition(), onBoard);
  Manageritem::van = false;
  Steps(1);
  EXPECT_FALSE(Obj("downvan").activeSelf());
}

TEST_F(RunnerLoop, OffTheTrackTheClampsPullTheRunnerBackWithinOneStep) {
  struct Case {
    const char* name;
    bool playing;
    bool delayleftright;
    bool jetpack;
    Vec3 placed;
    float x;       // where the step's clamps leave it
    float yLow, yHigh;
  };
  // A plain run is held to x within 3.5 and y up to 25. Too high, after a flight or on a jetpack,
  // x narrows to the outer lanes at 2.5, and the jetpack lowers the ceiling to 15. The menu has
  // its own uneven box: x from -3 to 5, y from 0.8 to 4.
  const Case cases[] = {
      {"run, far right", true, false, false, {10.0f, 1.0f, 20.0f}, 3.5f, 0.5f, 1.0f},
      {"run, far left", true, false, false, {-10.0f, 1.0f, 20.0f}, -3.5f, 0.5f, 1.0f},
      {"run, too high: held to the outer lanes", true, false, false, {-3.2f, 40.0f, 20.0f}, -2.5f, 25.0f, 25.0f},
      {"run, falling after a flight", true, true, false, {3.2f, 1.0f, 20.0f}, 2.5f, 0.5f, 1.0f},
      {"run, jetpack flight", true, false, true, {3.2f, 20.0f, 20.0f}, 2.5f, 15.0f, 15.0f},
      {"menu, far right", false, false, false, {10.0f, 10.0f, 0.0f}, 5.0f, 4.0f, 4.0f},
      {"menu, far left", false, false, false, {-10.0f, 1.0f, 0.0f}, -3.0f, 1.0f, 1.0f},
      {"menu, sunk into the ground", false, false, false, {0.0f, 0.5f, 0.0f}, 0.0f, 0.8f, 0.8f},
  };
  LoadScene();
  StepProbe& probe = Probe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is loaded once for the whole table, so each case sets every flag it depends on,
    // including those that are false.
    Playermuving::isplay = c.playing;
    runner().delayleftright = c.delayleftright;
    Manageritem::baycoin = c.jetpack;
    Place(c.placed);
    // Speed left over from the case before would shift the result of the single step.
    runner().rb->SetVelocity(Vec3(0.0f));
    probe.positions.clear();
    Steps(1);
    ASSERT_EQ(probe.positions.size(), 1u);
    EXPECT_FLOAT_EQ(probe.positions[0].x, c.x);
    EXPECT_GE(probe.positions[0].y, c.yLow);
    EXPECT_LE(probe.positions[0].y, c.yHigh);
  }
  Manageritem::baycoin = false;
}

TEST_F(RunnerLoop, TwentySecondsInTheMenuPutTheModelBackOnlyBelowZTen) {
  for (const float z : {0.0f, 12.0f}) {
    SCOPED_TRACE(z);
    LoadScene({0.0f, 0.8f, z});
    GameObject& model = *runner().playermodol;
    model.transform().SetPosition({3.0f, 2.0f, 1.0f});
    Steps(990);  // 19.8 s; the model only sways with the runner settling on the ground
    ExpectNear(model.transform().position(), {3.0f, 2.0f, 1.0f}, 0.01f);
    // Brings the total from 19.8 s to 20.2 s, across the 20 s mark.
    Steps(20);
    if (z < 10.0f) {
      ExpectNear(model.transform().position(), {-1.25f, 0.0f, -7.0f});
      // The timer restarted at 20 s, so it holds about 0.2 s now.
      EXPECT_LT(runner().timeagainanimation, 0.5f) << "counted again from 0";
    } else {
      ExpectNear(model.transform().position(), {3.0f, 2.0f, 1.0f}, 0.01f);
      // From z = 10 on, the timer is not merely ignored but does not count at all.
      EXPECT_FLOAT_EQ(runner().timeagainanimation, 0.0f);
    }
  }
}

TEST_F(RunnerLoop, PlacedForARunOnTheCentreLaneWithTheModelBelowIt) {
  LoadScene({0.0f, 0.8f, 30.0f});
  Playermuving& p = runner();
  // The position, rotation and animator flags are all put wrong first, so each value checked below
  // must come from intheplaysceenmain.
  Place({1.3f, 2.0f, 30.0f});
  p.rotationanimation = {0.0f, 45.0f, 0.0f};
  p.animationPlayer->SetApplyRootMotion(true);
  p.animationPlayer->SetBool("again", true);
  p.intheplaysceenmain();
  ExpectNear(at(), {0.0f, 0.8f, 30.0f});
  ExpectNear(p.posisonanimation, {0.0f, -0.2f, 30.0f});
  ExpectNear(Obj("checkdie").transform().position(), at());
  ExpectNear(p.playermodol->transform().position(), p.posisonanimation);
  EXPECT_FLOAT_EQ(p.rotationanimation.y, 0.0f);
  EXPECT_NEAR(p.playermodol->transform().eulerAngles().y, 0.0f, 1e-3f);
  EXPECT_FALSE(p.animationPlayer->applyRootMotion());
  EXPECT_TRUE(Bool("play"));
  EXPECT_FALSE(Bool("again"));
  for (const char* prop : {"biinhxit", "biinhxit1", "biinhxit2"}) EXPECT_FALSE(Obj(prop).activeSelf()) << prop;

  p.muvingtomodelonthestart();
  const Vec3 model = p.playermodol->transform().position();
  // Direction from the model to the point it should face. A dot product above 0.9999 between unit
  // vectors allows an error of about 0.8 degrees.
  const Vec3 towards = glm::normalize(Vec3(0.0f, 0.2f, -3.3f) - model);
  EXPECT_GT(glm::dot(p.playermodol->transform().forward(), towards), 0.9999f);
}

TEST_F(RunnerLoop, PauseFreezesAndResumeRunsAtFifteenOrTwentyEightInALongFlight) {
  for (const bool longFlight : {false, true}) {
    SCOPED_TRACE(longFlight ? "long flight" : "running");
    StartRun();
    Playermuving& p = runner();
    Manageritem::baylongcoin = longFlight;
    // Both speeds differ from those expected on resume, 30 against 28 and 16 against 15, which
    // shows that ExitPause sets fixed speeds and does not restore the old ones.
    Playermuving::speedmuving = longFlight ? 30.0f : 16.0f;
    p.rb->SetVelocity({15.0f, 3.0f, 0.0f});
    p.PauseGame();
    EXPECT_EQ(Playermuving::speedmuving, 0.0f);
    EXPECT_EQ(p.rb->velocity(), Vec3(0.0f));
    EXPECT_FALSE(p.rb->useGravity());
    EXPECT_FALSE(p.animationPlayer->enabled());
    EXPECT_TRUE(Playermuving::isplay);

    // Motion picked up during the pause must be dropped on resume, not carried into the run.
    p.rb->SetVelocity({1.0f, 1.0f, 0.0f});
    p.ExitPause();
    EXPECT_EQ(p.rb->velocity(), Vec3(0.0f));
    EXPECT_TRUE(p.animationPlayer->enabled());
    EXPECT_EQ(Playermuving::speedmuving, longFlight ? 28.0f : 15.0f);
    // A long flight has no gravity, so resuming must not switch it on.
    EXPECT_EQ(p.rb->useGravity(), !longFlight);
    // The flag is static and would otherwise stay set after this test.
    Manageritem::baylongcoin = false;
  }
}

TEST_F(RunnerLoop, TheMenuPoseAndTheBuyMenuSwitchTheAnimationOff) {
  LoadScene();
  Playermuving& p = runner();
  p.rotationanimation = {0.0f, 180.0f, 0.0f};
  p.playagainanimation();
  ExpectNear(p.playermodol->transform().position(), {-1.25f, 0.0f, -7.0f});
  // 180 and -180 degrees are the same turn, so the sign is ignored.
  EXPECT_NEAR(std::fabs(p.playermodol->transform().eulerAngles().y), 180.0f, 1e-2f);
  EXPECT_TRUE(p.animationPlayer->enabled());
  // Moved away so that the pose checked next has to come from OpenMenu3D and not from the call
  // before it.
  p.playermodol->transform().SetPosition(Vec3(2.0f));
  p.OpenMenu3D();
  ExpectNear(p.playermodol->transform().position(), {-1.25f, 0.0f, -7.0f});
  EXPECT_FALSE(p.animationPlayer->enabled());
}

TEST_F(RunnerLoop, ReturningFromTheBuyMenuLeavesTheBearsShoeAtItsOneTurn) {
  LoadScene({0.0f, 0.8f, 0.0f}, "nvgau");
  Playermuving& p = runner();
  const Vec3 fitted = p.giayleft->transform().eulerAngles();
  // Three trips make a repeated turn add up: if each trip turned the shoe again, the angles would
  // drift from the fitted ones.
  for (int trip = 0; trip < 3; ++trip) p.loadinganimation();
  ExpectNear(p.giayleft->transform().eulerAngles(), fitted, 1e-2f);
}

}  // namespace
}  // namespace lr::test
