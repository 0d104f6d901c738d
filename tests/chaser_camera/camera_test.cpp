// The camera rig and the following camera: the run start with its time scale and speed ramp,
// the restart's pull-back, damped following, turning, the flight end, shake, dip and effects.

#include <gtest/gtest.h>

#include <vector>

#include "tests/chaser_camera/chaser_camera_world.h"

namespace lr::test {
namespace {

// Drives the rig (Perencamera) and the camera (Camerafolow) through headless runs and checks
// positions, speed, time scale and flags after an exact count of frames or steps. Each test calls
// Load, sets the static run state it needs, triggers one operation and then advances the world.
// The rig follows the character, and the camera sits on the rig's `folowtofly` point while it
// turns toward the look-at point. The rig's Animator can move the camera too, so tests that
// measure the camera by itself switch it off first.
class CameraRig : public ChaserCameraWorld {
 protected:
  // The flow's start of a run up to the rig's run start: running, at speed 5.
  void StartFirstRun() {
    // The run state is in place before the rig is asked to start, and the speed ramp counts up
    // from this 5.
    Playermuving::isplay = true;
    Playermuving::speedmuving = 5.0f;
    rig().playallgame();
  }
};

// ---- Run start -----------------------------------------------------------------------------------

TEST_F(CameraRig, AFirstRunReachesSpeed16After11FramesAndARigidRigAfter17) {
  Load();
  StartFirstRun();
  EXPECT_FALSE(rig().alow) << "one start at a time";
  EXPECT_TRUE(Perencamera::isfolowwenstartnew);
  EXPECT_FLOAT_EQ(rig().height, 3.0f);
  // The fixture's constructor sets 5000, so 1000 shows that the start wrote it.
  EXPECT_EQ(UImanager::coinforuplv, 1000);
  std::vector<float> speeds;
  std::vector<bool> damped;
  for (int frame = 1; frame <= 30; ++frame) {
    Frames(1);
    // Index i holds the value after frame i + 1: speeds[9] is frame 10, 5 + 10 = 15. That 15 still
    // passes the limit, so frame 11 adds once more and ends at 16.
    speeds.push_back(Playermuving::speedmuving);
    damped.push_back(rig().isfolowsoll);
  }
  EXPECT_FLOAT_EQ(speeds[9], 15.0f);
  EXPECT_FLOAT_EQ(speeds[10], 16.0f) << "+1 a frame while at most 15: it ends at 16";
  EXPECT_FLOAT_EQ(speeds[29], 16.0f);
  EXPECT_TRUE(damped[15]);
  EXPECT_FALSE(damped[16]) << "the forward damping reached 20 in 17 frames";
  EXPECT_FLOAT_EQ(Perencamera::heightDamping2, 20.0f);

  // The start animation hands the camera to the script 1.5 s in.
  EXPECT_TRUE(rigAnimation().enabled());
  // 1.6 s of game time at a scale of 0.6 takes 1.6 / 0.6 = 2.67 s of waiting, less the 30 frames
  // that have already run.
  Seconds(1.6f / 0.6f - 30 * kGameFrame);  // game time runs at 0.6
  EXPECT_FALSE(rigAnimation().enabled());
  EXPECT_TRUE(rig().alow);
}

TEST_F(CameraRig, TheFirstRunOnADeviceIsSlower) {
  const struct {
    bool finishedRunBefore;
    float timeScale;
  } cases[] = {{false, 0.6f}, {true, 0.8f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finishedRunBefore);
    // The "hd" key is what the rig goes by. Both branches set its state outright, so neither case
    // leans on what the store held before.
    if (c.finishedRunBefore)
      store->SetInt("hd", 1);
    else
      store->DeleteKey("hd");
    Load();
    StartFirstRun();
    EXPECT_FLOAT_EQ(world->time().timeScale, c.timeScale);
  }
}

TEST_F(CameraRig, TheStartAnimationStartsTheFirstRun) {
  Load();
  // The flow's start sequence: the rig's "play" at once, the run itself half a second later.
  rigAnimation().SetBool("play", true);
  Seconds(0.5f);
  EXPECT_FALSE(Perencamera::isfolowwenstartnew);
  // playallgame is not called in this test: the animation has to make the start by itself, and
  // only once it finds the run on.
  Playermuving::isplay = true;
  Playermuving::speedmuving = 5.0f;
  Seconds(0.1f);
  EXPECT_FALSE(Perencamera::isfolowwenstartnew) << "not before the run is on";
  Seconds(0.1f);
  EXPECT_TRUE(Perencamera::isfolowwenstartnew);
  EXPECT_FLOAT_EQ(world->time().timeScale, 0.6f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Playermuving::speedmuving, 16.0f);
  EXPECT_TRUE(guardShown()) << "the guard comes close at the start";
  Seconds(2.0f);
  EXPECT_FALSE(rigAnimation().enabled());
  // With the animation off, one fixed step is enough for the script to put the camera on its
  // point.
  Steps(1);
  EXPECT_LT(Distance(cameraAt(), parts.folowtofly->transform().position()), 1e-4f);
}

TEST_F(CameraRig, ARestartInPlacePullsRunnerAndRigBackAndClosesIn) {
  Load({0.0f, 0.8f, 120.0f});
  Playermuving::isplay = true;
  Playermuving::speedmuving = 15.0f;
  rig().isfolowsoll = false;  // as the first run left it
  // Taken before the restart, because the rig's pull of 7 differs from the runner's 5 (120 to
  // 115).
  const float rigZ = parts.rig->transform().position().z;
  rig().playallgame();
  EXPECT_FLOAT_EQ(at().z, 115.0f);
  EXPECT_FLOAT_EQ(parts.rig->transform().position().z, rigZ - 7.0f);
  EXPECT_FLOAT_EQ(rig().distance, 15.0f);
  // The distance closes by 0.1 a frame: 15 to 10 in 50 frames and to 5 in 100. The ten frames
  // after that show that it stops there.
  Frames(50);
  EXPECT_NEAR(rig().distance, 10.0f, 1e-3f);
  Frames(50);
  EXPECT_NEAR(rig().distance, 5.0f, 1e-3f);
  Frames(10);
  EXPECT_NEAR(rig().distance, 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Playermuving::speedmuving, 15.0f) << "no ramp on a restart";
}

// ---- Following ------------------------------------------------------------------------------------

TEST_F(CameraRig, TheRigFollowsDampedThenRigidBehind) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  Perencamera::isfolowwenstartnew = true;
  rig().height = 3.0f;
  // One step gets the following under way; the next one is measured.
  Steps(1);
  const Vec3 before = parts.rig->transform().position();
  Steps(1);
  // The runner has moved its character forward in that step before the rig follows it.
  const Vec3 target = character().transform().position();
  const Vec3 after = parts.rig->transform().position();
  const float step = 0.02f;
  // On each axis a step covers damping x 0.02 of the gap that is left, so a damping of 2 closes 4%
  // of it. The aim is the rig's height above the character and 5 behind, and each axis has its own
  // damping.
  EXPECT_NEAR(after.y, before.y + (target.y + 3.0f - before.y) * Perencamera::heightDamping * step, 1e-3f);
  EXPECT_NEAR(after.z, before.z + (target.z - 5.0f - before.z) * Perencamera::heightDamping2 * step, 1e-4f);
  EXPECT_NEAR(after.x, before.x + (target.x - before.x) * rig().heightDamping1 * step, 1e-4f);

  rig().isfolowsoll = false;
  // With the damping off, a single step brings the rig to exactly 5 behind.
  Steps(1);
  EXPECT_NEAR(parts.rig->transform().position().z, character().transform().position().z - 5.0f, 1e-4f);
}

TEST_F(CameraRig, TheRigsHeightFollowsTheRunnersHeightOutsideFlights) {
  // Above the road the height steps down as the runner climbs: 3 at 4.0 and 4.5, but 2 at 6.0. An
  // expected 9 means the height was left alone, either because the runner is low or because a
  // flight is on.
  const struct {
    float runnerY;
    bool flying;
    float height;
  } cases[] = {{6.0f, false, 2.0f}, {4.5f, false, 3.0f}, {4.0f, false, 3.0f}, {3.0f, false, 9.0f}, {6.0f, true, 9.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runnerY);
    Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
    Perencamera::isfolowwenstartnew = true;
    Manageritem::baycoin = c.flying;
    // A marker that is none of the heights the rig chooses, so an untouched value can be told from
    // a chosen one.
    rig().height = 9.0f;
    Place({0.0f, c.runnerY, at().z});
    Steps(1);
    EXPECT_FLOAT_EQ(rig().height, c.height);
  }
}

// ---- The following camera --------------------------------------------------------------------------

TEST_F(CameraRig, TheCameraSitsOnTheRigAndTurnsTowardTheLookAtPoint) {
  Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
  rigAnimation().SetEnabled(false);
  Perencamera::isfolowwenstartnew = true;
  GameObject& look = Obj("nvgirllook");
  // Faces straight ahead first, so there is a turn left to make.
  parts.camera->transform().SetRotation(kIdentityRotation);
  Steps(1);
  EXPECT_LT(Distance(cameraAt(), parts.folowtofly->transform().position()), 1e-4f);
  // One step turns it 1.5 x 0.02 of the way toward the look-at point.
  const Quat before = parts.camera->transform().rotation();
  Steps(1);
  const Quat after = parts.camera->transform().rotation();
  const float turned = Angle(before, after);
  EXPECT_GT(turned, 0.1f);
  const Vec3 toLook = glm::normalize(look.transform().position() - cameraAt());
  // The dot product of two unit vectors is the cosine of the angle between them, so the larger one
  // after the step means the view has come nearer to the look-at point.
  EXPECT_LT(glm::dot(before * kForward, toLook), glm::dot(after * kForward, toLook));

  // High in a long flight the camera holds its turn; behind z = -2 too.
  Manageritem::baylongcoin = true;
  Place({0.0f, 13.0f, at().z});
  // The new height and the flight flag take effect in this step; the turn is sampled after it and
  // must then hold.
  Steps(1);
  const Quat held = parts.camera->transform().rotation();
  Steps(2);
  EXPECT_LT(Angle(held, parts.camera->transform().rotation()), 1e-3f);
}

TEST_F(CameraRig, AFlightEndsOnceTheRunnerIsLowAndFalling) {
  // Ending takes both a low height and a real fall. At 3.0 a fall of 5 ends the short flight and
  // one of 0.5 doesn't. A long flight ends at 4.0 but goes on at 8.0, however fast the fall.
  const struct {
    bool longFlight;
    float y;
    float fall;
    bool ends;
  } cases[] = {{false, 3.0f, -5.0f, true},  {false, 3.0f, -0.5f, false}, {false, 5.0f, -5.0f, false},
               {true, 4.0f, -2.0f, true},   {true, 8.0f, -9.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.longFlight << " " << c.y << " " << c.fall);
    Load({0.0f, 0.8f, 20.0f}, "nvgirl", true);
    // Picks the flag of the flight under test, so setting, checking and clearing all reach the
    // same one.
    bool& flag = c.longFlight ? Manageritem::baylongcoin : Manageritem::baycoin;
    flag = true;
    Manageritem::giay = true;
    // Without gravity the step sees the fall speed given below and not one that has grown.
    runner().rb->SetUseGravity(false);
    Place({0.0f, c.y, at().z});
    runner().rb->SetVelocity({0.0f, c.fall, 0.0f});
    Steps(1);
    EXPECT_FALSE(Manageritem::giay) << "no super sneakers during a flight";
    EXPECT_EQ(flag, !c.ends);
    // The flag is static and would otherwise leave the next case with a flight on.
    flag = false;
  }
}

TEST_F(CameraRig, TheShakeEndsWhereItBegan) {
  Load({0.0f, 0.8f, -5.0f});  // a runner this far back leaves the camera's turn alone
  rigAnimation().SetEnabled(false);  // and nothing else moves the camera in the menu
  Frames(2);
  const Vec3 start = cameraAt();
  // The axes are read before the shake, since its first move is measured along them.
  const Vec3 right = parts.camera->transform().right();
  const Vec3 up = parts.camera->transform().up();
  camera().StartSequence(camera().Effect());
  // No frame has passed: the sequence runs up to its first wait inside StartSequence.
  EXPECT_LT(Distance(cameraAt(), start + (right + up) * 0.2f), 1e-3f) << "the first move, in its own axes";
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // Remembers whether the camera left its place at all; without this, a shake that did nothing
    // would pass the last check.
    moved = moved || Distance(cameraAt(), start) > 0.1f;
  }
  EXPECT_TRUE(moved);
  EXPECT_LT(Distance(cameraAt(), start), 1e-4f);
}

TEST_F(CameraRig, TheFlightDipGoesDownOnceAtATime) {
  Load();
  rigAnimation().SetEnabled(false);
  Frames(2);
  const Vec3 start = cameraAt();
  camera().StartSequence(camera().dowcamwenFly());
  EXPECT_FALSE(camera().allow);
  camera().StartSequence(camera().dowcamwenFly());  // a second start while dipping does nothing
  Frames(20);
  // A second dip on top of the first would end at 3.6 below and not at 1.8.
  EXPECT_NEAR(cameraAt().y, start.y - 1.8f, 1e-4f);
  EXPECT_NEAR(cameraAt().x, start.x, 1e-4f);
  // The dip is at its lowest but `allow` is still off; it comes back within the next second.
  EXPECT_FALSE(camera().allow);
  Seconds(1.0f);
  EXPECT_TRUE(camera().allow);
}

TEST_F(CameraRig, TheReviveEffectAppearsInFrontOfTheCameraAndGoes) {
  Load();
  camera().Intanceectff();
  GameObject* effect = camera().child;
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->parent(), parts.camera);
  // The offset is added in world axes, 2 down and 5 ahead along z, while the rotation is taken
  // over from the camera.
  EXPECT_LT(Distance(effect->transform().position(), cameraAt() + Vec3(0.0f, -2.0f, 5.0f)), 1e-4f);
  EXPECT_LT(Angle(effect->transform().rotation(), parts.camera->transform().rotation()), 0.01f);
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  const Ref<GameObject> alive(effect);
  Seconds(0.6f);
  EXPECT_FALSE(alive);
}

TEST_F(CameraRig, NearLayerCullingAndTheShopSwitch) {
  Load();
  const Camera& view = *parts.camera->GetComponent<Camera>();
  // Zero means that a layer has no distance of its own, and CullDistanceFor then gives the far
  // plane. Layer 10 alone is cut at 15.
  for (int layer = 0; layer < kLayerCount; ++layer)
    EXPECT_FLOAT_EQ(view.layerCullDistances[static_cast<std::size_t>(layer)], layer == 10 ? 15.0f : 0.0f);
  EXPECT_FLOAT_EQ(view.CullDistanceFor(10), 15.0f);
  EXPECT_FLOAT_EQ(view.CullDistanceFor(0), view.farClipPlane);
  EXPECT_EQ(FindMainCamera(*world), &view);
  camera().HideShop3D();
  EXPECT_FALSE(view.enabled());
  camera().ShowShop3D();
  EXPECT_TRUE(view.enabled());
}

// ---- Flights and the rig's small operations ---------------------------------------------------------

TEST_F(CameraRig, FlightDampingAndEffects) {
  Load();
  rig().GetItemFly();
  EXPECT_FLOAT_EQ(Perencamera::heightDamping, 1.0f);
  // The damping returns to 5 about two seconds after this call, so it is checked on either side,
  // at 1.9 and 2.1 s.
  rig().DeleteIItemFly();
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(Perencamera::heightDamping, 1.0f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Perencamera::heightDamping, 5.0f);

  EXPECT_FALSE(parts.flightEffect->activeSelf());
  rig().ShowEffcts(true);
  EXPECT_TRUE(parts.flightEffect->activeSelf());
  rig().ShowEffcts(false);
  EXPECT_FALSE(parts.flightEffect->activeSelf());

  // Set by hand so that locktheagain has something to clear.
  rigAnimation().SetBool("again", true);
  rig().locktheagain();
  EXPECT_FALSE(rigAnimation().GetBool("again"));
}

}  // namespace
}  // namespace lr::test
