// The chaser: his stumble counter, the catch by lane, coming and going, following, the
// hands of chaser and runner, and the small followers.

#include <gtest/gtest.h>

#include "chaser_camera/Effectswendie.h"
#include "chaser_camera/TagetLockAT.h"
#include "chaser_camera/checkposisonplayer.h"
#include "tests/chaser_camera/chaser_camera_world.h"
#include "track/track_geometry.h"

namespace lr::test {
namespace {

// Checks the chaser through the static state he is run by: the counter `emty::die`, the gap
// `folow::distance` and the hand weights in IkEmty. A stumble at counter 0 raises it to 1 and
// brings him close; a stumble at 1 is a catch, which sets the counter back to 0 and holds the
// "cut" pose. Left alone, the counter falls back to 0 after 6.2 s, and he goes out of sight 3 s
// later. Load leaves it at 1, so a test that wants a first stumble sets it to 0 beforehand.
class Chaser : public ChaserCameraWorld {
 protected:
  // Frames until `done` holds (at most `limit` seconds); the seconds it took.
  template <class F>
  float SecondsUntil(F done, float limit) {
    // Looks once a frame, so the answer can be up to a frame late. If the condition does not come
    // true, the result is about `limit`, which the caller's upper bound then rejects.
    float waited = 0.0f;
    while (!done() && waited < limit) {
      Frames(1);
      waited += kGameFrame;
    }
    return waited;
  }
};

// ---- The counter ------------------------------------------------------------------------------

TEST_F(Chaser, TwoStumblesThreeSecondsApartAreACatch) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  // Load leaves the counter at 1, and from there the first stumble would already be the catch.
  emty::die = 0;  // away, as 6.2 s into a run
  Stumble();
  EXPECT_EQ(emty::die, 1);
  EXPECT_TRUE(guardShown());
  // Three seconds lie inside the 6.2 s the counter lasts, so the next stumble still finds it at 1.
  Seconds(3.0f);
  EXPECT_EQ(emty::die, 1);
  EXPECT_FALSE(chaserAnimation().GetBool("cut"));

  Stumble();
  EXPECT_EQ(emty::die, 0) << "the catch resets the counter";
  EXPECT_TRUE(chaserAnimation().GetBool("cut"));
  EXPECT_FLOAT_EQ(folow::distance, 0.5f);
  EXPECT_FALSE(Playermuving::isplay) << "a catch ends the run";
  EXPECT_TRUE(Bool("cash"));
  EXPECT_TRUE(Bool("die"));
  Seconds(0.5f);
  EXPECT_TRUE(chaserAnimation().IsInState("cut"));
  EXPECT_TRUE(Bool("cut")) << "held in the caught pose while the run stays stopped";
}

TEST_F(Chaser, OnABoardHeGrabsButTheRunGoesOn) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  // As if one stumble had already happened, so the next is a catch.
  emty::die = 1;
  Manageritem::van = true;
  Stumble();
  EXPECT_EQ(emty::die, 0);
  EXPECT_TRUE(chaserAnimation().GetBool("cut"));
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_FALSE(Bool("die"));
  // Static, so it is put back for whatever runs next in the same process.
  Manageritem::van = false;
}

TEST_F(Chaser, TwoStumblesTenSecondsApartOnlyBringHimCloseTwice) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  emty::die = 0;
  folow::distance = 2.0f;  // where the last approach left him
  Stumble();
  EXPECT_EQ(emty::die, 1);
  EXPECT_TRUE(chaserAnimation().GetBool("play"));

  const float close = SecondsUntil([] { return emty::die == 0; }, 8.0f);
  // The wait is added up in whole frames, so it may read one frame short of 6.2 s.
  EXPECT_GE(close, 6.2f - kGameFrame);
  EXPECT_LE(close, 6.2f + 0.1f);
  EXPECT_TRUE(guardShown());
  // Checked on either side of the 3 s: still shown after 2.9, gone after 3.1.
  Seconds(2.9f);
  EXPECT_TRUE(guardShown()) << "he stays in sight for 3 s after the counter reset";
  Seconds(0.2f);
  EXPECT_FALSE(guardShown());
  EXPECT_FLOAT_EQ(folow::distance, 2.0f) << "hidden where he was";

  // Waits out the rest of the ten seconds since the first stumble. With a `close` of 6.2 and the
  // 3.1 just spent, 0.7 s are left.
  Seconds(10.0f - close - 3.1f);
  Stumble();
  EXPECT_EQ(emty::die, 1) << "the second stumble only brings him close again";
  EXPECT_TRUE(guardShown());
  EXPECT_FALSE(chaserAnimation().GetBool("cut"));
}

TEST_F(Chaser, OneContactIsCountedOnce) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  emty::die = 0;
  Stumble();
  Frames(3);  // the same side contact, reported again
  // `alowcallhere` is still off, so Stumble returns at once. If it counted, it would find the
  // counter at 1 and turn a single contact into a catch.
  Stumble();
  EXPECT_EQ(emty::die, 1);
  EXPECT_FALSE(emty::alowcallhere);
  Seconds(0.12f);
  EXPECT_TRUE(emty::alowcallhere);
}

TEST_F(Chaser, AfterACatchTheDropOutLeavesHimHolding) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  emty::die = 0;
  Stumble();
  // Well inside the 6.2 s, so the second stumble is the catch.
  Seconds(1.0f);
  Stumble();
  Playermuving::isplay = false;  // the catch ends the run
  // Longer than the 6.2 + 3 s after which the first stumble's drop-out would hide him, counted
  // from that stumble, so the drop-out has had its chance and must leave the catch alone.
  Seconds(9.0f);
  EXPECT_TRUE(guardShown());
  EXPECT_EQ(emty::die, 0);
  EXPECT_FLOAT_EQ(folow::distance, 0.5f);
}

// ---- The catch by lane ------------------------------------------------------------------------

TEST_F(Chaser, ACatchUsesTheHandOfTheRunnersLane) {
  // The right hand serves the lane at x = -2.0 and below, with the limit itself included; -1.9
  // already takes the left.
  const struct {
    float x;
    bool rightHand;
  } cases[] = {{-2.5f, true}, {-2.0f, true}, {-1.9f, false}, {0.0f, false}, {2.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // The weights are static, so the hand used in the case before would otherwise still carry its
    // weight.
    IkEmty::iklegth = IkEmty::iklegth1 = 0.0f;
    Load({c.x, 0.8f, 20.0f});
    chaser().OnanimationCash();
    EXPECT_TRUE(chaserAnimation().GetBool("cut"));
    EXPECT_TRUE(Bool("cash"));
    EXPECT_LT(Angle(runner().playermodol->transform().rotation(), FromEuler({0.0f, 180.0f, 0.0f})), 0.01f)
        << "the runner turns to face him";
    EXPECT_FLOAT_EQ(folow::distance, 0.5f);
    // For the chaser `iklegth1` weights the right hand and `iklegth` the left. In IKanimation, the
    // runner's side, it is the other way round.
    EXPECT_FLOAT_EQ(IkEmty::iklegth1, c.rightHand ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(IkEmty::iklegth, c.rightHand ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(folow::height1, c.rightHand ? 0.5f : -1.3f);
    const Quat turn = FromEuler({0.0f, c.rightHand ? -160.0f : 120.0f, 0.0f});
    EXPECT_LT(Angle(parts.chaser->transform().rotation(), turn), 0.01f);

    // Sideways he closes in with damping, so he gets time to settle before his place is measured.
    Seconds(4.0f);
    const Vec3 held = character().transform().position();
    // Despite its name, `folow::height1` is a sideways offset: 0.5 to one side for the right hand,
    // -1.3 for the left.
    EXPECT_NEAR(chaserAt().x - held.x, c.rightHand ? 0.5f : -1.3f, 0.02f);
    EXPECT_NEAR(chaserAt().z, held.z - 0.5f, 1e-4f);
    // The weighted hand reaches for the runner's neck; the other keeps the clip's pose.
    const Animator& a = chaserAnimation();
    const Hand used = c.rightHand ? Hand::Right : Hand::Left;
    const Hand other = c.rightHand ? Hand::Left : Hand::Right;
    EXPECT_FLOAT_EQ(a.handWeight(used), 1.0f);
    EXPECT_FLOAT_EQ(a.handWeight(other), 0.0f);
    const Vec3 neck = Obj("nvgirlneck").transform().position();
    EXPECT_LT(Distance(a.handGoal(used), neck), 1e-4f);
    const char* usedHand = c.rightHand ? "handR" : "handL";
    const char* otherHand = c.rightHand ? "handL" : "handR";
    // The goal is checked exactly, but the hand bones only against each other: the one in use must
    // end nearer to the neck.
    EXPECT_LT(Distance(parts.chaser->FindInChildren(usedHand)->transform().position(), neck),
              Distance(parts.chaser->FindInChildren(otherHand)->transform().position(), neck));
  }
}

TEST_F(Chaser, PutBackAndResetForTheNextRun) {
  Load({-2.5f, 0.8f, 20.0f});
  // Makes a full catch first, so that turn, pose, gap and weight all have something to be reset
  // from.
  chaser().OnanimationCash();
  Frames(2);
  chaser().ResutTranformemty();
  EXPECT_FLOAT_EQ(folow::distance, 10.0f);
  EXPECT_FLOAT_EQ(folow::height1, 0.0f);
  EXPECT_FLOAT_EQ(IkEmty::iklegth, 0.0f);
  EXPECT_FLOAT_EQ(IkEmty::iklegth1, 0.0f);
  EXPECT_FALSE(chaserAnimation().GetBool("cut"));
  EXPECT_LT(Angle(parts.chaser->transform().rotation(), kIdentityRotation), 0.01f);
  // The Animator takes the static weights over as a frame runs, so its own value is read after
  // one.
  Frames(1);
  EXPECT_FLOAT_EQ(chaserAnimation().handWeight(Hand::Right), 0.0f);

  // Both are set to the opposite of what Agan should leave, so the checks below can't pass on old
  // values.
  emty::die = 0;
  emty::alowcallhere = false;
  const float z = chaserAt().z;
  chaser().Agan();
  EXPECT_FLOAT_EQ(chaserAt().z, z - 10.0f);
  EXPECT_TRUE(emty::isactac);
  EXPECT_TRUE(emty::alowcallhere);
  EXPECT_EQ(emty::die, 1);
}

// ---- Coming and going -------------------------------------------------------------------------

TEST_F(Chaser, RunsInAtTheStartAndEndsTheRunInRightBehind) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  EXPECT_FALSE(guardShown()) << "hidden until a run brings him";
  EXPECT_FLOAT_EQ(folow::distance, 20.0f);
  EXPECT_EQ(emty::die, 1);
  folow::distance = 10.0f;  // as the start sequence sets it
  chaser().StartSequence(chaser().intheplay());
  chaser().actac();
  EXPECT_TRUE(guardShown());
  EXPECT_TRUE(chaserAnimation().GetBool("play"));
  Frames(20);  // 0.2 at once, then 0.2 a frame
  // The first 0.2 comes off when the approach starts and 20 more over the frames: 10 - 21 x 0.2 =
  // 5.8.
  EXPECT_NEAR(folow::distance, 10.0f - 0.2f * 21.0f, 1e-4f);
  EXPECT_TRUE(emty::isactac);
  // From 10 to 2 takes 40 moves of 0.2, and 46 would have been possible by now, so the approach is
  // over. The tolerance leaves room for one move past the mark.
  Frames(25);
  EXPECT_NEAR(folow::distance, 2.0f, 0.21f);
  EXPECT_FALSE(emty::isactac);
  EXPECT_FALSE(chaserAnimation().GetBool("play"));
  EXPECT_TRUE(chaserAnimation().IsInState("run")) << "he keeps running behind the runner";
}

TEST_F(Chaser, AFlightMakesHimDropOutAtOnce) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  chaser().StartSequence(chaser().animationrunplay());
  Frames(2);
  chaser().exittheactack();
  // No frame passes after the call: unlike the timed drop-out, this one resets the counter and
  // hides him immediately.
  EXPECT_EQ(emty::die, 0);
  EXPECT_FALSE(guardShown());
}

TEST_F(Chaser, JumpsWithTheRunnerAndFreezesWithThePause) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  // Brings him into his run, the state that the jump leaves and returns to.
  chaserAnimation().SetBool("play", true);
  chaser().jump();
  Seconds(0.2f);
  EXPECT_TRUE(chaserAnimation().IsInState("jump"));
  chaser().ExitJump();
  Seconds(0.3f);
  EXPECT_TRUE(chaserAnimation().IsInState("run"));
  chaser().OnthePause();
  EXPECT_FALSE(chaserAnimation().enabled());
  chaser().OntheResume();
  EXPECT_TRUE(chaserAnimation().enabled());
}

// ---- Following --------------------------------------------------------------------------------

// Off the ground (past the road's edge), he takes the character's height with damping.
TEST_F(Chaser, FollowsSidewaysDampedExactlyBehindAndInHeightWhereNoGroundIsBelow) {
  Load({0.0f, 0.8f, 20.0f});
  folow::distance = 4.0f;
  // Shifts him sideways, not up: with the character at 13.5 he heads for x = 14.5.
  folow::height1 = 1.0f;
  const struct {
    float y;
    float held;  // the height he settles at: the character's, within [-1, 7]
  } cases[] = {{-0.2f, -0.2f}, {12.0f, 7.0f}, {-3.0f, -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    // Moves him off the road but keeps his height, so each case starts from where the last one
    // settled.
    parts.chaser->transform().SetPosition({12.0f, chaserAt().y, chaserAt().z});
    character().transform().SetPosition({13.5f, c.y, 30.0f});
    const Vec3 before = chaserAt();
    Frames(1);
    // The share of the gap closed in one frame, at a damping of 2.
    const float t = 2.0f * kGameFrame;
    const Vec3 after = chaserAt();
    EXPECT_NEAR(after.x, before.x + (14.5f - before.x) * t, 1e-4f);
    EXPECT_NEAR(after.y, Clamp(before.y + (c.y - before.y) * t, -1.0f, 7.0f), 1e-4f);
    // Along z there is no damping: 30 - 4 = 26 after a single frame.
    EXPECT_FLOAT_EQ(after.z, 26.0f);
    Seconds(6.0f);
    EXPECT_NEAR(chaserAt().y, c.held, 0.01f);
    EXPECT_NEAR(chaserAt().x, 14.5f, 0.01f);
  }
}

// On the road he stands on what is below him, whatever the runner's height: the road, a
// roof he comes to (never inside the train), not a trigger, not a bridge overhead.
TEST_F(Chaser, StandsOnTheGroundBelowHim) {
  Load({0.0f, 0.8f, 20.0f});
  folow::distance = 4.0f;
  folow::height1 = 0.0f;
  // Centred half its height below the roof line, the 3-high box has its top at kRoofTop. It
  // reaches from z = 50 to 70, so he stands on the middle of it at 64 - 4 = 60.
  Box("train", {0.0f, kRoofTop - 1.5f, 60.0f}, {2.0f, 3.0f, 20.0f});
  // The underside is at 8.0, above him when he passes at z = 100, so a search for ground must not
  // pick the bridge.
  Box("bridge", {0.0f, 8.5f, 100.0f}, {12.0f, 1.0f, 4.0f});
  GameObject& coin = Box("coin", {0.0f, 1.0f, 140.0f}, {1.0f, 1.0f, 1.0f});
  // A trigger has no surface to stand on, so the road under the coin is what counts.
  coin.GetComponent<BoxCollider>()->SetTrigger(true);
  const struct {
    const char* where;
    float z;          // the character's
    float runnerY;
    float standsAt;
  } cases[] = {
      {"road, runner on a roof", 30.0f, kRoofTop, kGroundTop},
      {"roof of the train", 64.0f, kRoofTop, kRoofTop},
      {"road again, runner jumping", 80.0f, 3.0f, kGroundTop},
      {"under the bridge", 104.0f, 0.0f, kGroundTop},
      {"through a coin", 144.0f, 0.0f, kGroundTop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    character().transform().SetPosition({0.0f, c.runnerY, c.z});
    // His height is carried over from the case before, so he comes to the roof from road level and
    // to the road from the roof. One frame must put him right, without damping.
    parts.chaser->transform().SetPosition({0.0f, chaserAt().y, c.z - 4.0f});
    Frames(1);
    EXPECT_NEAR(chaserAt().y, c.standsAt, 1e-3f);
    EXPECT_FLOAT_EQ(chaserAt().z, c.z - 4.0f);
  }
}

// ---- Hands --------------------------------------------------------------------------------------

TEST_F(Chaser, HandsAimAtThePointOfTheProfilesCharacter) {
  // The girl is held at the neck, the other two at their look-at points.
  const struct {
    const char* character;
    const char* point;
  } cases[] = {{"nvchinh", "nvchinhlook"}, {"nvgirl", "nvgirlneck"}, {"nvgau", "nvgaulook"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.character);
    Load({0.0f, 0.8f, 0.0f}, c.character);
    EXPECT_EQ(IkEmty::IKMAGNET->maintaget, &Obj(c.point));
  }
  // A character changed in the menu: the hands aim again once asked.
  store->SetString("nowcharacter", "nvchinh");
  // Writing the store does not move the aim; it is read again in this call.
  IkEmty::IKMAGNET->sEttaget();
  EXPECT_EQ(IkEmty::IKMAGNET->maintaget, &Obj("nvchinhlook"));
  // The girl's point is her neck whichever character is chosen.
  EXPECT_EQ(IkEmty::IKMAGNET->positionmangnetlgirl, GameManager::instance->currentNeck());
}

TEST_F(Chaser, TheRunnersHandsTakeTheirWeightsAndPoints) {
  Load();
  GameObject& model = *runner().playermodol;
  GameObject& right = world->CreateObject("righthandpoint");
  GameObject& left = world->CreateObject("lefthandpoint");
  GameObject& magnetPoint = world->CreateObject("magnetpoint");
  right.transform().SetPosition({1.0f, 1.0f, 1.0f});
  left.transform().SetPosition({-1.0f, 1.0f, 1.0f});
  magnetPoint.transform().SetPosition({0.5f, 1.4f, 0.6f});
  // Adding the component also makes it the shared IKMAGNET, which the next check reads.
  IKanimation& hands = model.AddComponent<IKanimation>();
  hands.positionRighHand = &right;
  hands.positionLeftHand = &left;
  hands.positionmangnetl = &magnetPoint;
  EXPECT_EQ(IKanimation::IKMAGNET.get(), &hands);
  // On the runner `iklegth` is the right hand and `iklegth1` the left, as the two different
  // weights show.
  IKanimation::iklegth = 1.0f;
  IKanimation::iklegth1 = 0.5f;
  Frames(1);
  const Animator& a = *runner().animationPlayer;
  EXPECT_FLOAT_EQ(a.handWeight(Hand::Right), 1.0f);
  EXPECT_FLOAT_EQ(a.handWeight(Hand::Left), 0.5f);
  EXPECT_EQ(a.handGoal(Hand::Right), right.transform().position());
  EXPECT_EQ(a.handGoal(Hand::Left), left.transform().position());

  // Changes only where the right hand aims, from its own point to the magnet's; the frame after it
  // carries the new goal to the Animator.
  hands.SetIKnamCham();
  Frames(1);
  EXPECT_EQ(a.handGoal(Hand::Right), magnetPoint.transform().position());

  // While this is on, Deleteikbay frees the left hand and leaves the right at 1; once it is off,
  // the same call frees the right one too.
  Manageritem::hutcoin = true;  // the magnet keeps the right hand on it
  hands.Deleteikbay();
  EXPECT_FLOAT_EQ(IKanimation::iklegth, 1.0f);
  EXPECT_FLOAT_EQ(IKanimation::iklegth1, 0.0f);
  Manageritem::hutcoin = false;
  hands.Deleteikbay();
  EXPECT_FLOAT_EQ(IKanimation::iklegth, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(a.handWeight(Hand::Right), 0.0f);
}

// ---- Small followers ----------------------------------------------------------------------------

TEST_F(Chaser, SmallFollowersAndShortLivedEffects) {
  Load({0.0f, 0.8f, 20.0f});
  GameObject& followed = world->CreateObject("followed");
  followed.transform().SetPosition({2.0f, 20.0f, 40.0f});
  GameObject& locked = world->CreateObject("locked");
  locked.transform().SetPosition({0.0f, 0.0f, 0.0f});
  TagetLockAT& lock = locked.AddComponent<TagetLockAT>();
  lock.TAGETPLAYER = &followed;
  // A sideways offset here as well: the aim in x is 2 + 1 = 3, so the first frame covers 3 x t
  // from 0. Height starts toward 20 in the same way, and z is taken over at once.
  lock.height1 = 1.0f;
  Frames(1);
  const float t = 2.0f * kGameFrame;
  EXPECT_NEAR(locked.transform().position().x, 3.0f * t, 1e-4f);
  EXPECT_NEAR(locked.transform().position().y, 20.0f * t, 1e-4f);
  EXPECT_FLOAT_EQ(locked.transform().position().z, 40.0f);
  Seconds(5.0f);
  EXPECT_NEAR(locked.transform().position().y, 7.0f, 1e-4f) << "held at 7 at most";

  // Placed off centre so that the check can tell x, which must stay at -4, from y and z, which are
  // copied from the character.
  GameObject& level = world->CreateObject("level");
  level.transform().SetPosition({-4.0f, 0.0f, 0.0f});
  level.AddComponent<checkposisonplayer>();
  Frames(1);
  EXPECT_EQ(level.transform().position(), Vec3(-4.0f, 0.0f, 0.0f)) << "only during a run";
  Playermuving::isplay = true;
  Frames(1);
  const Vec3 c = character().transform().position();
  EXPECT_EQ(level.transform().position(), Vec3(-4.0f, c.y, c.z));

  GameObject& spark = world->CreateObject("spark");
  spark.AddComponent<Effectswendie>();
  const Ref<GameObject> alive(&spark);
  // The effect removes itself between 0.45 and 0.55 s; the Ref turns false when it is gone.
  Seconds(0.45f);
  EXPECT_TRUE(alive);
  Seconds(0.1f);
  EXPECT_FALSE(alive);
}

// ---- What the console shows -------------------------------------------------------------------

TEST_F(Chaser, StateForTheConsole) {
  // The runner's scene alone, without the chaser: reading his state must then still give an
  // answer, with `shown` off.
  LoadScene();
  EXPECT_FALSE(ReadChaserState().shown) << "no chaser in the scene";
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  ChaserState s = ReadChaserState();
  EXPECT_EQ(s.die, 1);
  EXPECT_FLOAT_EQ(s.distance, 20.0f);
  EXPECT_FALSE(s.shown);
  emty::die = 0;
  Stumble();
  Frames(5);
  s = ReadChaserState();
  EXPECT_EQ(s.die, 1);
  // One move of 0.2 at the stumble and five over the frames: 20 - 1.2 = 18.8.
  EXPECT_NEAR(s.distance, 20.0f - 0.2f * 6.0f, 1e-3f);
  EXPECT_TRUE(s.shown);
}

}  // namespace
}  // namespace lr::test
