// The runner's solid contacts under physics: crashes, side bumps and landings by tag and
// height, a crash on a board, and the poses and resets of the catch, the revive and the end
// of a run.

#include <gtest/gtest.h>

#include <algorithm>

#include "track/Makesupway.h"
#include "tests/player/run_world.h"

namespace lr::test {
namespace {

// Runs the runner through a live world and checks what a contact leaves behind: velocity,
// animation flags, the chaser and the stumble count. Some tests put tagged boxes in its way and
// let physics deliver the contact, while others call the handler directly. Most of that state is
// static, so a test calls StartRun first, sets the counters it will read, and puts back the flags
// it raised before the next case.
class RunnerContacts : public RunWorld {
 protected:
  // Frames until the run stops, at most `limit`; the frame count, or -1.
  int UntilStopped(int limit = 120) {
    // The run is looked at after each frame, so the earliest success is 1 and callers assert a
    // result above 0. A run that is already stopped also gives 1.
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (!Playermuving::isplay) return frame;
    }
    return -1;
  }
  // Gives the runner a contact without any geometry: the object has a tag but no collider, so the
  // result depends on the tag and the runner's own state, not on where things stand.
  void Touch(const char* tag) {
    GameObject& other = world->CreateObject(tag);
    other.SetTag(tag);
    runner().OnContactBegin(Contact{.other = &other});
  }
};

TEST_F(RunnerContacts, RunningIntoAFrontIsACrashTheChaserHoldsTheRunner) {
  StartRun();
  emty::die = 0;  // the chaser away: the crash brings him, as a stumble does
  Manageritem::x2coin = true;
  runner().GetIkmagnet();
  runner().GetGiay();
  Box("die", {0.0f, 1.5f, 30.0f}, {2.0f, 3.0f, 0.4f});

  ASSERT_GT(UntilStopped(), 0) << "the front stops the run";
  EXPECT_LT(at().z, 30.0f);
  EXPECT_EQ(velocity(), Vec3(0.0f));
  EXPECT_TRUE(Bool("die"));
  EXPECT_FALSE(Bool("jump"));
  EXPECT_TRUE(Playermuving::backnowmuvingship);
  EXPECT_EQ(Perencamera::managerscen->height, 3.0f);
  EXPECT_EQ(emty::die, 1) << "the crash is counted as a stumble";
  EXPECT_EQ(folow::distance, 0.5f) << "grabbed";
  EXPECT_EQ(IkEmty::iklegth, 1.0f) << "in the centre lane with the left hand";
  EXPECT_EQ(IKanimation::iklegth, 0.0f) << "the magnet hand lets go";
  for (const char* prop : kMagnets) EXPECT_FALSE(Shown(prop)) << prop;
  EXPECT_FALSE(Shown("giayleft"));
  EXPECT_TRUE(Manageritem::x2coin) << "the props go, the flags stay for the revive offer";
  Frames(10);
  EXPECT_TRUE(ChaserShown());
}

// A flight, or any height from 7 up, turns a front or a side into nothing but a landing.
TEST_F(RunnerContacts, FrontsAndSidesDoNothingInAFlightOrHighUp) {
  // A null flight pointer marks the cases where height alone must disarm the contact. The flight
  // cases stay at 2, well below 7, so there the flag alone must do it.
  struct Case {
    const char* name;
    const char* tag;
    bool* flight;
    float y;
  };
  const Case cases[] = {
      {"front, jetpack flight coming down", "die", &Manageritem::baycoin, 2.0f},
      {"front, long flight", "death", &Manageritem::baylongcoin, 2.0f},
      {"front at height 7", "die", nullptr, 7.0f},
      {"side at height 8", "ship", nullptr, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    emty::die = 0;
    if (c.flight) *c.flight = true;
    Place({0.0f, c.y, at().z});
    // Speed and lastvectoryx are set together, as a lane change would leave them. A bounce would
    // turn the 15 into -15, so an unchanged 15 shows that the side branch was not taken.
    runner().rb->SetVelocity({15.0f, 0.0f, 0.0f});
    runner().lastvectoryx = 15.0f;
    Touch(c.tag);
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_FALSE(Bool("die"));
    EXPECT_EQ(velocity().x, 15.0f) << "no bounce";
    EXPECT_EQ(emty::die, 0) << "the chaser is not called";
    EXPECT_TRUE(runner().alowjupm) << "still a landing";
    if (c.flight) *c.flight = false;
  }
}

TEST_F(RunnerContacts, ASideBumpInAChangeToPlusXSendsTheRunnerBackAtMinus15ToItsStart) {
  StartRun();
  emty::die = 0;
  // The box reaches from x 1.6 to 2.2, so a runner heading for the lane centre at 2.5 meets its
  // side on the way. It is 60 long, so the runner is beside it rather than in front of it.
  Box("ship", {1.9f, 1.5f, 50.0f}, {0.6f, 3.0f, 60.0f});
  runner().StartSequence(runner().Muvingleft());
  int bumped = 0;
  for (int frame = 1; frame <= 30 && !bumped; ++frame) {
    Frames(1);
    if (velocity().x < 0.0f) bumped = frame;
  }
  ASSERT_GT(bumped, 0);
  EXPECT_EQ(velocity().x, -15.0f);
  EXPECT_GT(at().x, 0.5f) << "it got as far as the train's side";
  EXPECT_TRUE(Bool("touchship"));
  EXPECT_EQ(emty::die, 1) << "a stumble: the chaser comes close";
  EXPECT_TRUE(Playermuving::isplay);

  float fastest = 0.0f;
  int back = 0;
  for (int frame = 1; frame <= 30 && !back; ++frame) {
    // Sampled before the frame is run, so the speed of the bump itself counts too. A minimum of
    // exactly -15 means the way back never ran faster than the change did.
    fastest = std::min(fastest, velocity().x);
    Frames(1);
    if (velocity().x == 0.0f) back = frame;
  }
  ASSERT_GT(back, 0) << "it stops once it is back";
  EXPECT_EQ(fastest, -15.0f);
  EXPECT_EQ(at().x, 0.0f) << "on the lane it came from";
  Seconds(0.2f);
  EXPECT_FALSE(Bool("touchship"));
  EXPECT_FALSE(runner().touchtheship) << "the change's check has handed over and ended";
  EXPECT_EQ(at().x, 0.0f);
}

TEST_F(RunnerContacts, ASideBumpWithNoChangeOnlyCountsTheStumble) {
  StartRun();
  emty::die = 0;
  Touch("thanhchan");
  EXPECT_EQ(velocity().x, 0.0f);
  EXPECT_EQ(emty::die, 1);
  EXPECT_FALSE(emty::alowcallhere) << "the same contact is not counted twice";
  // A different side tag, but the first contact left alowcallhere false, so the count stays at 1
  // whatever is touched next.
  Touch("cau");
  EXPECT_EQ(emty::die, 1);
  EXPECT_TRUE(Playermuving::isplay);
}

// The camera's own flight-end test needs the runner at 4.1 or lower: these roofs stand higher.
TEST_F(RunnerContacts, ARoofEndsAJetpackFlightATrainTopALongFlight) {
  struct Case {
    const char* tag;
    bool* flight;  // ended by this roof
    bool* other;   // left alone by it
  };
  const Case cases[] = {
      {"mai", &Manageritem::baycoin, &Manageritem::baylongcoin},
      {"headship", &Manageritem::baylongcoin, &Manageritem::baycoin},
  };
  for (const Case& c : cases) {
    // Each tag runs twice: once with the flight it must end, once with the other one, which must
    // outlast all 90 frames.
    for (const bool ended : {true, false}) {
      SCOPED_TRACE(std::string(c.tag) + (ended ? " ends its flight" : " leaves the other"));
      StartRun();
      // Centre 5 and height 1 put the top at 5.5, the bound checked below, and the length of 40
      // covers z 10 to 50. The runner is placed above it at z 20 and comes down on it.
      Box(c.tag, {0.0f, 5.0f, 30.0f}, {2.0f, 1.0f, 40.0f});
      Place({0.0f, 7.5f, 20.0f});
      bool* flag = ended ? c.flight : c.other;
      *flag = true;
      float y = 0.0f;
      for (int frame = 0; frame < 90 && *flag; ++frame) {
        // The height is kept from the frame in which the flag fell, so it tells where the flight
        // ended and not where the runner went afterwards.
        Frames(1);
        y = at().y;
      }
      EXPECT_EQ(*flag, !ended);
      if (ended) {
        EXPECT_GT(y, 5.5f) << "on the roof";
      }
      EXPECT_GT(at().y, 5.5f);
      EXPECT_TRUE(Playermuving::isplay);
      *flag = false;
    }
  }
}

TEST_F(RunnerContacts, RampsTurnGravityOffWhileOnThem) {
  StartRun();
  GameObject& ramp = world->CreateObject("ramp");
  ramp.SetTag("upcamera");
  runner().OnContactBegin(Contact{.other = &ramp});
  EXPECT_FALSE(Gravity());
  // The start of the contact also brings the checkdie object to the runner's own position.
  EXPECT_EQ(Obj("checkdie").transform().position(), at());
  runner().OnContactEnd(Contact{.other = &ramp});
  EXPECT_TRUE(Gravity());
}

// On the track: its generator clears around the runner after a crash on a board or a death.
class RunnerContactsOnTrack : public RunnerContacts {
 protected:
  // Set in the constructor because googletest runs that before SetUp and the test body.
  RunnerContactsOnTrack() { withTrack = true; }
  // Puts the runner on a board through the game's own sequence, which has two frames to raise the
  // flag. A failed ASSERT here leaves this helper but not the calling test.
  void UseBoard() {
    OwnBoards(1);
    runner().StartSequence(runner().delayfordestroiitemmain());
    Frames(2);
    ASSERT_TRUE(Manageritem::van);
  }
  // A front the generator clears, as it clears its patterns.
  GameObject& Front(Vec3 at) {
    GameObject& front = Box("die", at, {2.0f, 3.0f, 0.4f});
    generator().allemty.push_back(&front);
    return front;
  }
};

TEST_F(RunnerContactsOnTrack, AFrontOnABoardLosesTheBoardAndNotTheRun) {
  StartRun();
  emty::die = 0;
  UseBoard();
  // Remembered so that the end can show no grab took place; a deadly crash sets this distance to
  // 0.5.
  const float chaserDistance = folow::distance;
  Front({0.0f, 1.5f, 30.0f});

  float z = 0.0f;
  for (int frame = 0; frame < 120 && Playermuving::isplay; ++frame) {
    // Taken before the frame, so after the loop it holds the place one frame before the stop. The
    // tolerance of 0.35 allows for the 0.3 a physics step may still have added before the runner
    // was put one back.
    z = at().z;
    Frames(1);
  }
  ASSERT_FALSE(Playermuving::isplay) << "the run stops for the board";
  EXPECT_EQ(at().y, 3.5f);
  EXPECT_NEAR(at().z, z - 1.0f, 0.35f) << "one back from where it touched";
  EXPECT_FALSE(runner().alowcallvan);
  const float afterCrash = at().z;
  // The first crash left alowcallvan false, and that makes this second start do nothing.
  runner().StartSequence(runner().checkhaveitemvan());
  EXPECT_EQ(at().z, afterCrash) << "a second crash in the sequence is ignored";

  // The run resumes before the guard opens: at 0.35 s the board is gone and the runner moves, but
  // alowcallvan is still false. Half a second later it is true again.
  Seconds(0.35f);
  EXPECT_FALSE(Manageritem::van);
  EXPECT_FALSE(BoardsShown());
  EXPECT_FALSE(Bool("van"));
  EXPECT_FALSE(runner().alowcallvan);
  EXPECT_TRUE(Playermuving::isplay) << "the track is cleared and the run goes on";
  Seconds(0.5f);
  EXPECT_TRUE(runner().alowcallvan);
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_GT(at().z, afterCrash + 5.0f);
  EXPECT_FALSE(Bool("die")) << "no death";
  EXPECT_EQ(emty::die, 0) << "and no stumble";
  EXPECT_EQ(folow::distance, chaserDistance) << "no grab";
  EXPECT_EQ(Perencamera::managerscen->height, 3.0f);
}

// Inside the tunnel the runner goes on from the centre lane near its far end.
TEST_F(RunnerContactsOnTrack, InsideMap4ABoardCrashGoesOnAt90AndAResetAfterADeathAt85) {
  for (const bool board : {true, false}) {
    SCOPED_TRACE(board ? "board crash" : "death and reset");
    // The first pass leaves its board and crash state in statics, which would otherwise carry over
    // into the second.
    ResetRunStatics();
    StartRun({2.5f, 0.8f, kMap4 + 50.0f});
    if (board) UseBoard();
    Front({2.5f, 1.5f, kMap4 + 56.0f});
    ASSERT_GT(UntilStopped(), 0);
    // A board crash carries on by itself, but a death stays stopped until playagain is started.
    if (!board) runner().StartSequence(runner().playagain(0));
    const float stopped = at().z;
    // Waits for the jump forward. The runner stops near 56 into the map, so 20 further is about
    // 76, which both 85 and 90 pass. Leaving at once keeps the board case within one step of 90.
    for (int frame = 0; frame < 30 && at().z < stopped + 20.0f; ++frame) Frames(1);
    EXPECT_EQ(at().x, 0.0f);
    if (board) {
      EXPECT_NEAR(at().z, kMap4 + 90.0f, 0.3f) << "put on, then running again";
      Seconds(0.3f);
      EXPECT_TRUE(Playermuving::isplay);
    } else {
      EXPECT_EQ(at().z, kMap4 + 85.0f);
      Seconds(0.5f);
      EXPECT_EQ(runner().savethetranformcheckformuvingvoin, kMap4 + 85.0f) << "the next run counts from there";
    }
  }
}

TEST_F(RunnerContacts, TheCaughtPoseHoldsWhileStoppedAndTheReviveLiftsTheRunner) {
  StartRun();
  Playermuving::isplay = false;
  runner().Inthecatch();
  EXPECT_EQ(runner().playermodol->transform().position(), at() + Vec3(-0.5f, -1.0f, -0.6f));
  EXPECT_NEAR(runner().playermodol->transform().eulerAngles().y, 180.0f, 1e-3f);

  runner().StartSequence(runner().DelaytoFixAnimation());
  // Cleared by hand to see whether the sequence sets it again: it must within 0.15 s while the run
  // is stopped, and must not once isplay is true.
  runner().animationPlayer->SetBool("cut", false);
  Seconds(0.15f);
  EXPECT_TRUE(Bool("cut")) << "put again while the run is stopped";
  Playermuving::isplay = true;
  runner().animationPlayer->SetBool("cut", false);
  Seconds(0.3f);
  EXPECT_FALSE(Bool("cut")) << "left alone once the run goes on";

  // Switched off first, so that finding it on afterwards proves the revive did it.
  runner().gameObject().GetComponent<CapsuleCollider>()->SetEnabled(false);
  const Vec3 before = at();
  runner().playnowthehere();
  EXPECT_EQ(at(), before + Vec3(0.0f, 4.0f, 0.0f));
  EXPECT_TRUE(CapsuleOn());
  EXPECT_TRUE(Gravity());
  EXPECT_TRUE(Bool("play"));
  EXPECT_FALSE(Bool("die"));
}

TEST_F(RunnerContacts, AfterTheResetTheScoreCountsFromWhereTheRunnerStands) {
  StartRun();
  Seconds(1.0f);
  GameObject& front = Box("die", {0.0f, 1.5f, at().z + 5.0f}, {2.0f, 3.0f, 0.4f});
  ASSERT_GT(UntilStopped(), 0);
  // The reset keeps the runner's z, so a front left standing would still be right ahead of it.
  world->Destroy(&front);
  // Any value but 1 will do; it makes the return to normal time visible.
  world->time().timeScale = 0.8f;
  const float z = at().z;
  runner().StartSequence(runner().playagain(0));
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(at(), Vec3(0.0f, 1.8f, z));
  EXPECT_TRUE(Bool("play"));
  EXPECT_FALSE(Bool("die"));
  Seconds(0.6f);
  EXPECT_EQ(runner().savethetranformcheckformuvingvoin, at().z);
  EXPECT_EQ(emty::die, 1) << "the chaser is reset";
  EXPECT_TRUE(emty::alowcallhere);
  EXPECT_EQ(Makesupway::backtobehigh, 1.0f);

  // The reference point now equals the runner's z, so the distance run is zero and no score is
  // due.
  runner().Getscore(1.0f);
  EXPECT_EQ(UImanager::coinmuving, 0);
}

}  // namespace
}  // namespace lr::test
