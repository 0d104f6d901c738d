/*
 * Builds the runner's animator controller in code, from joint angles up to transitions. Functions
 * return whole-body poses, `Clip` and `Key` turn timed poses into curves for the named parts, and
 * `MakeRunnerController` gives each clip a state. Two tables then drive the links between states:
 * `LocomotionStates` says which way of moving fits the parameters, and `Interrupts` lists, by
 * priority, what may break in from anywhere. Parameters and states are registered before the
 * transitions that name them. Mirrored poses supply the opposite step or side, so many motions are
 * written for one side only.
 */
#include "scenes/models/runner_animation.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "scenes/models/skeleton.h"

namespace scenes::models {

using lr::AnimationClip;
using lr::Vec3;

namespace {

// ---- Poses ---------------------------------------------------------------------------------
//
// A whole-body pose: the hips' place and every joint's turn, in degrees. Signs, for a model
// facing +z: x bends a limb forward when negative (a thigh or arm swings ahead), a positive x
// on the body or head leans it forward, a positive x on a shin or forearm folds it back; z
// rolls toward -x when positive; y turns toward +x when positive.
struct Pose {
  // The defaults form the standing pose. `Key` writes every field, so a joint that a clip's pose
  // leaves alone is keyed at these values.
  Vec3 hipsAt{0.0f, kHipsHeight, 0.0f};
  Vec3 hips{0.0f}, body{0.0f}, head{0.0f};
  // Left and right defaults mirror each other (-6 against 6), so `Mirror` leaves an untouched pose
  // unchanged.
  Vec3 upperArmL{0.0f, 0.0f, -6.0f}, forearmL{-12.0f, 0.0f, 0.0f}, handL{0.0f};
  Vec3 upperArmR{0.0f, 0.0f, 6.0f}, forearmR{-12.0f, 0.0f, 0.0f}, handR{0.0f};
  Vec3 thighL{0.0f}, shinL{0.0f}, footL{0.0f};
  Vec3 thighR{0.0f}, shinR{0.0f}, footR{0.0f};
};

// Elbows always keep a little forward bend: hand reaching bends them the way they already bend.
constexpr float kLeastElbowBend = -8.0f;

// A reflection across x = 0 keeps turns about the x axis and reverses those about y and z. A
// forward swing stays forward while a lean changes side: {10, 5, -10} becomes {10, -5, 10}.
Vec3 MirrorTurn(Vec3 e) { return {e.x, -e.y, -e.z}; }

// The same pose seen in a mirror across the model's middle: left and right swap.
Pose Mirror(const Pose& p) {
  // The result goes into a fresh pose because left and right are exchanged: writing into `p` would
  // overwrite one side before it was read. Mirroring twice gives the first pose back.
  Pose m;
  m.hipsAt = {-p.hipsAt.x, p.hipsAt.y, p.hipsAt.z};
  m.hips = MirrorTurn(p.hips);
  m.body = MirrorTurn(p.body);
  m.head = MirrorTurn(p.head);
  m.upperArmL = MirrorTurn(p.upperArmR), m.forearmL = MirrorTurn(p.forearmR), m.handL = MirrorTurn(p.handR);
  m.upperArmR = MirrorTurn(p.upperArmL), m.forearmR = MirrorTurn(p.forearmL), m.handR = MirrorTurn(p.handL);
  m.thighL = MirrorTurn(p.thighR), m.shinL = MirrorTurn(p.shinR), m.footL = MirrorTurn(p.footR);
  m.thighR = MirrorTurn(p.thighL), m.shinR = MirrorTurn(p.shinL), m.footR = MirrorTurn(p.footL);
  return m;
}

// Bends both legs by `thigh` and `shin` degrees with flat soles and sets the hips' height so
// that the soles rest at `floor` (model space): crouches on the ground or on a board.
void Squat(Pose& p, float thigh, float shin, float floor = 0.0f) {
  using namespace skeleton;
  // The shin hangs from the thigh, so its angle from the vertical is the sum of both turns: thigh
  // -25 and shin 45 leave the shin at 20 degrees.
  const float t = glm::radians(thigh), s = glm::radians(thigh + shin);
  // Each leg segment adds its length times the cosine of its angle, which is its vertical share.
  // This assumes upright hips; a hips turn set afterwards tilts the legs without changing this
  // height.
  p.hipsAt.y = floor + kHipJoint + kThigh * std::cos(t) + kShin * std::cos(s) + kAnkle;
  // Replaces any leg turns and hips height already in the pose, so per-leg changes belong after
  // the call.
  p.thighL = p.thighR = {thigh, 0.0f, 0.0f};
  p.shinL = p.shinR = {shin, 0.0f, 0.0f};
  // The foot undoes the summed turn of thigh and shin, which keeps the sole level: -25 and 45 give
  // a foot turn of -20.
  p.footL = p.footR = {-(thigh + shin), 0.0f, 0.0f};
}

// Forearms take a bend about x only, and the hands keep whatever turn the pose already has.
void SetArms(Pose& p, Vec3 upperL, float foreL, Vec3 upperR, float foreR) {
  p.upperArmL = upperL;
  p.forearmL = {foreL, 0.0f, 0.0f};
  p.upperArmR = upperR;
  p.forearmR = {foreR, 0.0f, 0.0f};
}

// Keys every joint at every time, even unchanged ones, so each clip defines the whole body. A new
// joint in `Pose` needs a line here and in `Mirror`.
void Key(AnimationClip& clip, float time, const Pose& p) {
  // Forward bends are negative, so `std::min` enforces the least bend: -5 becomes -8, while -35
  // passes through. Only the x turn is limited.
  auto bend = [](Vec3 e) { return Vec3{std::min(e.x, kLeastElbowBend), e.y, e.z}; };
  clip.AddPositionKey(kHips, time, p.hipsAt);
  clip.AddEulerKey(kHips, time, p.hips);
  clip.AddEulerKey(kBody, time, p.body);
  clip.AddEulerKey(kHead, time, p.head);
  clip.AddEulerKey(kUpperArmL, time, p.upperArmL);
  clip.AddEulerKey(kForearmL, time, bend(p.forearmL));
  clip.AddEulerKey(kHandL, time, p.handL);
  clip.AddEulerKey(kUpperArmR, time, p.upperArmR);
  clip.AddEulerKey(kForearmR, time, bend(p.forearmR));
  clip.AddEulerKey(kHandR, time, p.handR);
  clip.AddEulerKey(kThighL, time, p.thighL);
  clip.AddEulerKey(kShinL, time, p.shinL);
  clip.AddEulerKey(kFootL, time, p.footL);
  clip.AddEulerKey(kThighR, time, p.thighR);
  clip.AddEulerKey(kShinR, time, p.shinR);
  clip.AddEulerKey(kFootR, time, p.footR);
}

// Callers list keys in rising time, from 0 to exactly `length`. Looping clips repeat their first
// pose as the last key, so the wrap shows no jump.
AnimationClip Clip(std::string name, float length, bool loop, std::initializer_list<std::pair<float, Pose>> keys) {
  AnimationClip clip(std::move(name), length, loop);
  for (const auto& [time, pose] : keys) Key(clip, time, pose);
  return clip;
}

// ---- The poses the clips are made of ------------------------------------------------------------

Pose Stand() { return Pose{}; }

// Left foot striking ahead, right foot pushing off behind; `stride` scales the swing.
Pose RunContact(float stride) {
  // `stride` scales both thighs, the trailing shin and the upper arms; the feet, the forearms and
  // the leading shin stay fixed. The arms swing against the legs: the left arm goes back while the
  // left thigh goes forward. The body's -10 turn counters the hips' 8, which leaves the shoulders
  // nearly square.
  Pose p;
  p.hipsAt.y = kHipsHeight - 0.03f;
  p.hips = {0.0f, 8.0f, 0.0f};
  p.body = {12.0f, -10.0f, 0.0f};
  p.head = {-8.0f, 4.0f, 0.0f};
  p.thighL = {-45.0f * stride, 0.0f, 0.0f}, p.shinL = {25.0f, 0.0f, 0.0f}, p.footL = {-10.0f, 0.0f, 0.0f};
  p.thighR = {25.0f * stride, 0.0f, 0.0f}, p.shinR = {70.0f * stride, 0.0f, 0.0f}, p.footR = {25.0f, 0.0f, 0.0f};
  SetArms(p, {40.0f * stride, 0.0f, -8.0f}, -35.0f, {-45.0f * stride, 0.0f, 8.0f}, -75.0f);
  return p;
}

// Left foot under the body, right leg swinging through high; `bounce` lifts the hips.
Pose RunPassing(float stride, float bounce) {
  // The high point of the step: hips stand at 0.9 + `bounce`, against 0.87 at contact. With a
  // bounce of 0.05 they travel between 0.87 and 0.95.
  Pose p;
  p.hipsAt.y = kHipsHeight + bounce;
  p.body = {12.0f, 0.0f, 0.0f};
  p.head = {-8.0f, 0.0f, 0.0f};
  p.thighL = {5.0f, 0.0f, 0.0f}, p.shinL = {15.0f, 0.0f, 0.0f};
  p.thighR = {-45.0f * stride, 0.0f, 0.0f}, p.shinR = {95.0f * stride, 0.0f, 0.0f}, p.footR = {10.0f, 0.0f, 0.0f};
  SetArms(p, {5.0f, 0.0f, -8.0f}, -60.0f, {-5.0f, 0.0f, 8.0f}, -60.0f);
  return p;
}

// One loop is two steps: contact and passing, then the same two mirrored for the other foot. A
// length of 0.6 puts keys at 0, 0.15, 0.3, 0.45 and 0.6, the last equal to the first so that the
// loop closes.
AnimationClip RunCycle(std::string name, float length, float stride, float bounce) {
  const Pose a = RunContact(stride), b = RunPassing(stride, bounce);
  const float q = length / 4.0f;
  return Clip(std::move(name), length, true, {{0.0f, a}, {q, b}, {2 * q, Mirror(a)}, {3 * q, Mirror(b)}, {length, a}});
}

// On the back: a negative x turn leans the hips backward, here almost a right angle, close to the
// ground. `Die` ends on this pose and `GetUp` starts from it, so changing it keeps the two clips
// joined.
Pose Lying() {
  Pose p;
  p.hipsAt.y = 0.2f;
  p.hips = {-88.0f, 0.0f, 0.0f};
  p.head = {12.0f, 0.0f, 0.0f};
  SetArms(p, {0.0f, 0.0f, -80.0f}, -20.0f, {0.0f, 0.0f, 80.0f}, -20.0f);
  p.thighL = {-15.0f, 0.0f, -8.0f}, p.shinL = {20.0f, 0.0f, 0.0f}, p.footL = {30.0f, 0.0f, 0.0f};
  p.thighR = {-25.0f, 0.0f, 8.0f}, p.shinR = {35.0f, 0.0f, 0.0f}, p.footR = {30.0f, 0.0f, 0.0f};
  return p;
}

// `sway` runs from -1 to 1 and rolls hips and body to one side while the head rolls back against
// them. Both arms get the same 10 * sway, so one rises as the other drops, and `BoardStance(-s)`
// is the mirror image of `BoardStance(s)`.
Pose BoardStance(float sway) {
  Pose p;
  Squat(p, -25.0f, 45.0f);
  p.hips = {0.0f, 0.0f, 3.0f * sway};
  p.body = {15.0f, 0.0f, 4.0f * sway};
  p.head = {-12.0f, 0.0f, -4.0f * sway};
  SetArms(p, {-20.0f, 0.0f, -55.0f + 10.0f * sway}, -25.0f, {-20.0f, 0.0f, 55.0f + 10.0f * sway}, -25.0f);
  return p;
}

// ---- Clips ---------------------------------------------------------------------------------------

AnimationClip MenuIdle() {
  // Built key by key instead of through `Clip`, because a slow breath and a quick hand shake share
  // the same keys.
  AnimationClip clip("idle", 2.0f, true);
  // Seventeen keys, 0.125 apart, cover 0 to 2 inclusive. Keys 0 and 16 are both even and the
  // cosine has completed a full period, so hand and breath alike meet at the loop's seam.
  for (int k = 0; k <= 16; ++k) {
    const float t = 0.125f * static_cast<float>(k);
    const float breath = std::cos(t * std::numbers::pi_v<float>);  // one breath over the clip
    Pose p;
    // Breath goes from 1 to -1 and back, so the hips sink from 0.9 to 0.89 and never rise above
    // their rest height.
    p.hipsAt.y = kHipsHeight - 0.005f * (1.0f - breath);
    p.hips = {0.0f, -10.0f, 2.0f * breath};
    p.body = {1.0f + 1.5f * breath, 10.0f, 0.0f};
    p.head = {12.0f, 12.0f, 0.0f};
    // The right hand shakes the spray can in front of the chest.
    SetArms(p, {5.0f, 0.0f, -8.0f}, -15.0f, {-70.0f, 0.0f, 10.0f}, k % 2 ? -85.0f : -50.0f);
    p.thighL = {-4.0f, 0.0f, -3.0f}, p.thighR = {2.0f, 0.0f, 3.0f};
    Key(clip, t, p);
  }
  return clip;
}

// The fall is carried by the hips: their backward lean grows from 15 through 55 to 88 degrees as
// their height drops from 0.95 through 0.55 to 0.2.
AnimationClip Die() {
  Pose hit;
  hit.hipsAt.y = 0.95f;
  hit.hips = {-15.0f, 0.0f, 0.0f};
  hit.body = {-15.0f, 0.0f, 0.0f};
  hit.head = {-25.0f, 0.0f, 0.0f};
  SetArms(hit, {-150.0f, 0.0f, -30.0f}, -30.0f, {-150.0f, 0.0f, 30.0f}, -30.0f);
  hit.thighL = {-30.0f, 0.0f, 0.0f}, hit.shinL = {20.0f, 0.0f, 0.0f};
  hit.thighR = {10.0f, 0.0f, 0.0f}, hit.shinR = {30.0f, 0.0f, 0.0f};
  Pose falling = hit;
  falling.hipsAt.y = 0.55f;
  falling.hips = {-55.0f, 0.0f, 0.0f};
  falling.body = {-10.0f, 0.0f, 0.0f};
  falling.head = {-20.0f, 0.0f, 0.0f};
  SetArms(falling, {-170.0f, 0.0f, -40.0f}, -20.0f, {-170.0f, 0.0f, 40.0f}, -20.0f);
  falling.thighL = {-50.0f, 0.0f, 0.0f}, falling.shinL = {40.0f, 0.0f, 0.0f};
  falling.thighR = {-30.0f, 0.0f, 0.0f}, falling.shinR = {60.0f, 0.0f, 0.0f};
  return Clip("die", 0.9f, false, {{0.0f, hit}, {0.35f, falling}, {0.9f, Lying()}});
}

// The middle pose sits up: hips lean back 30 while the body bends forward 40, so the trunk ends
// about 10 degrees forward. The last key is the plain standing pose.
AnimationClip GetUp() {
  Pose sitting;
  sitting.hipsAt.y = 0.35f;
  sitting.hips = {-30.0f, 0.0f, 0.0f};
  sitting.body = {40.0f, 0.0f, 0.0f};
  SetArms(sitting, {-40.0f, 0.0f, -15.0f}, -30.0f, {-40.0f, 0.0f, 15.0f}, -30.0f);
  sitting.thighL = sitting.thighR = {-70.0f, 0.0f, 0.0f};
  sitting.shinL = sitting.shinR = {100.0f, 0.0f, 0.0f};
  return Clip("again", 0.8f, false, {{0.0f, Lying()}, {0.35f, sitting}, {0.8f, Stand()}});
}

// Shapes the body only. The hips stay between 0.86 and 1.0, so the leap's real height must come
// from moving the runner. The clip ends with the limbs opened, not standing, because the landing
// is a state of its own.
AnimationClip Jump() {
  Pose takeoff;
  takeoff.hipsAt.y = 0.86f;
  takeoff.body = {15.0f, 0.0f, 0.0f};
  takeoff.thighL = {-20.0f, 0.0f, 0.0f}, takeoff.shinL = {40.0f, 0.0f, 0.0f};
  takeoff.thighR = {20.0f, 0.0f, 0.0f}, takeoff.shinR = {40.0f, 0.0f, 0.0f};
  SetArms(takeoff, {35.0f, 0.0f, -10.0f}, -30.0f, {35.0f, 0.0f, 10.0f}, -30.0f);
  Pose reach;
  reach.hipsAt.y = 0.95f;
  reach.body = {5.0f, 0.0f, 0.0f};
  reach.thighL = {-30.0f, 0.0f, 0.0f}, reach.shinL = {10.0f, 0.0f, 0.0f};
  reach.thighR = {15.0f, 0.0f, 0.0f}, reach.shinR = {30.0f, 0.0f, 0.0f};
  SetArms(reach, {-140.0f, 0.0f, -15.0f}, -20.0f, {-140.0f, 0.0f, 15.0f}, -20.0f);
  Pose tuck;
  tuck.hipsAt.y = 1.0f;
  tuck.body = {20.0f, 0.0f, 0.0f};
  tuck.thighL = {-95.0f, 0.0f, 0.0f}, tuck.shinL = {110.0f, 0.0f, 0.0f}, tuck.footL = {20.0f, 0.0f, 0.0f};
  tuck.thighR = {-80.0f, 0.0f, 0.0f}, tuck.shinR = {120.0f, 0.0f, 0.0f}, tuck.footR = {20.0f, 0.0f, 0.0f};
  SetArms(tuck, {-70.0f, 0.0f, -20.0f}, -60.0f, {-70.0f, 0.0f, 20.0f}, -60.0f);
  Pose open;
  open.hipsAt.y = 0.95f;
  open.body = {10.0f, 0.0f, 0.0f};
  open.thighL = {-45.0f, 0.0f, 0.0f}, open.shinL = {50.0f, 0.0f, 0.0f};
  open.thighR = {-25.0f, 0.0f, 0.0f}, open.shinR = {45.0f, 0.0f, 0.0f};
  SetArms(open, {-40.0f, 0.0f, -50.0f}, -30.0f, {-40.0f, 0.0f, 50.0f}, -30.0f);
  return Clip("jump", 0.7f, false, {{0.0f, takeoff}, {0.12f, reach}, {0.35f, tuck}, {0.7f, open}});
}

AnimationClip BoardJump() {
  Pose crouch = BoardStance(0.0f);
  // Replaces the stance's legs and hips height but keeps its spread arms. Both poses use `Squat`
  // with the same floor, which is what puts the soles at board level at each key.
  Squat(crouch, -55.0f, 95.0f);
  crouch.body = {25.0f, 0.0f, 0.0f};
  Pose air = BoardStance(0.0f);
  Squat(air, -40.0f, 70.0f);
  SetArms(air, {-130.0f, 0.0f, -35.0f}, -25.0f, {-130.0f, 0.0f, 35.0f}, -25.0f);
  // The last two keys hold the same pose, so from 0.2 on the body stays still until the state is
  // left.
  return Clip(std::string(kBoardJumpState), 0.6f, false, {{0.0f, crouch}, {0.2f, air}, {0.6f, air}});
}

// Recovers from a deep crouch into the first key of the "play" cycle, so running on from here
// begins with a matching pose.
AnimationClip Land() {
  Pose crouch;
  Squat(crouch, -50.0f, 90.0f);
  crouch.body = {25.0f, 0.0f, 0.0f};
  SetArms(crouch, {-30.0f, 0.0f, -30.0f}, -40.0f, {-30.0f, 0.0f, 30.0f}, -40.0f);
  return Clip("down", 0.3f, false, {{0.0f, crouch}, {0.3f, RunContact(1.0f)}});
}

AnimationClip Caught() {  // held up by the collar, kicking and flailing
  // Deliberately lopsided: one arm is raised to -100 and the other hangs at -30. `Mirror` swaps
  // them every 0.3, which makes the flailing.
  Pose a;
  a.hipsAt.y = 1.0f;
  a.body = {-5.0f, 0.0f, 0.0f};
  a.head = {10.0f, 0.0f, 0.0f};
  SetArms(a, {-100.0f, 0.0f, -40.0f}, -60.0f, {-30.0f, 0.0f, 50.0f}, -20.0f);
  a.thighL = {-35.0f, 0.0f, 0.0f}, a.shinL = {50.0f, 0.0f, 0.0f}, a.footL = {30.0f, 0.0f, 0.0f};
  a.thighR = {15.0f, 0.0f, 0.0f}, a.shinR = {20.0f, 0.0f, 0.0f}, a.footR = {30.0f, 0.0f, 0.0f};
  return Clip("cut", 0.6f, true, {{0.0f, a}, {0.3f, Mirror(a)}, {0.6f, a}});
}

// Starts in the passing pose of the normal run, then freezes: `startled` is keyed at 0.12 and
// again at 0.35. Body and head turns add up, 30 + 45, so the face looks about 75 degrees toward
// +x.
AnimationClip CatchMoment() {
  Pose startled;
  startled.hipsAt.y = 0.97f;
  startled.body = {-15.0f, 30.0f, 0.0f};
  startled.head = {-10.0f, 45.0f, 0.0f};
  SetArms(startled, {-150.0f, 0.0f, -25.0f}, -40.0f, {-150.0f, 0.0f, 25.0f}, -40.0f);
  startled.thighL = {-20.0f, 0.0f, 0.0f}, startled.shinL = {30.0f, 0.0f, 0.0f};
  startled.thighR = {5.0f, 0.0f, 0.0f}, startled.shinR = {20.0f, 0.0f, 0.0f};
  return Clip("cash", 0.35f, false, {{0.0f, RunPassing(1.0f, 0.05f)}, {0.12f, startled}, {0.35f, startled}});
}

AnimationClip Roll() {  // a forward somersault tucked into a ball, under the low collider
  Pose crouch;
  Squat(crouch, -60.0f, 100.0f);
  crouch.body = {30.0f, 0.0f, 0.0f};
  SetArms(crouch, {-40.0f, 0.0f, -10.0f}, -60.0f, {-40.0f, 0.0f, 10.0f}, -60.0f);
  Pose ball;
  ball.hipsAt.y = 0.55f;
  ball.body = {55.0f, 0.0f, 0.0f};
  ball.head = {35.0f, 0.0f, 0.0f};
  ball.thighL = ball.thighR = {-125.0f, 0.0f, 0.0f};
  ball.shinL = ball.shinR = {140.0f, 0.0f, 0.0f};
  ball.footL = ball.footR = {30.0f, 0.0f, 0.0f};
  SetArms(ball, {-60.0f, 0.0f, -10.0f}, -110.0f, {-60.0f, 0.0f, 10.0f}, -110.0f);
  // The somersault turns the hips, the parent of every other part, so the whole tucked body goes
  // round with them and the model object stays put.
  auto spun = [&](float degrees) {
    Pose p = ball;
    p.hips.x = degrees;
    return p;
  };
  Pose rise;
  Squat(rise, -30.0f, 50.0f);
  rise.body = {15.0f, 0.0f, 0.0f};
  // The turn is keyed in quarter steps because 0 and 360 degrees are the same orientation: two
  // keys alone would not show a turn between them. Each quarter takes 0.08, and 360 matches the
  // unturned hips of `rise`.
  return Clip("nam", 0.5f, false,
              {{0.0f, crouch}, {0.08f, ball}, {0.16f, spun(90.0f)}, {0.24f, spun(180.0f)}, {0.32f, spun(270.0f)},
               {0.4f, spun(360.0f)}, {0.5f, rise}});
}

AnimationClip BoardRoll() {  // crouched flat on the board lying on the ground, 0.2 below the feet
  Pose low;
  // A floor of -0.2 lowers the hips by that much, so the soles reach below the model's own ground
  // level. At -95 the thigh points slightly above the horizontal and its cosine is negative, so it
  // takes a little off the height; the shin stands at 30 degrees and the foot turns back by 30.
  Squat(low, -95.0f, 125.0f, -0.2f);
  low.body = {40.0f, 0.0f, 0.0f};
  low.head = {-20.0f, 0.0f, 0.0f};
  SetArms(low, {-50.0f, 0.0f, -40.0f}, -40.0f, {-50.0f, 0.0f, 40.0f}, -40.0f);
  return Clip("downhavevan", 0.5f, false, {{0.0f, BoardStance(0.0f)}, {0.1f, low}, {0.5f, low}});
}

// A hop toward +x with a lean into it; the mirror goes toward -x.
Pose HopRight() {
  Pose p;
  p.hipsAt.y = 0.98f;
  // Negative z rolls toward +x. Hips and body add up to 18 degrees of lean, and the head rolls 8
  // back to stay more upright.
  p.hips = {0.0f, 15.0f, -8.0f};
  p.body = {10.0f, 5.0f, -10.0f};
  p.head = {-5.0f, 10.0f, 8.0f};
  p.thighL = {-40.0f, 0.0f, 0.0f}, p.shinL = {60.0f, 0.0f, 0.0f};
  p.thighR = {-20.0f, 0.0f, 0.0f}, p.shinR = {80.0f, 0.0f, 0.0f};
  SetArms(p, {-20.0f, 0.0f, -50.0f}, -30.0f, {10.0f, 0.0f, 25.0f}, -40.0f);
  return p;
}

// A carve toward +x on the board, leaning in.
Pose CarveRight() {
  Pose p = BoardStance(0.0f);
  // Deepens the stance for the turn. It comes before the hips' lean, which `Squat` neither sets
  // nor allows for; the head keeps its turn from `BoardStance`.
  Squat(p, -40.0f, 70.0f);
  p.hips = {0.0f, 0.0f, -12.0f};
  p.body = {15.0f, 10.0f, -10.0f};
  SetArms(p, {-30.0f, 0.0f, -80.0f}, -20.0f, {-10.0f, 0.0f, 30.0f}, -30.0f);
  return p;
}

// A short knock that tips hips, body and head together toward -x, then returns to the running
// contact pose. Its `Interrupts` row has an exit of 1, so the clip plays through even if the
// parameter drops early.
AnimationClip SideBump() {
  Pose jolt;
  jolt.hipsAt.y = 0.88f;
  jolt.hips = {0.0f, -15.0f, 10.0f};
  jolt.body = {-10.0f, -10.0f, 12.0f};
  jolt.head = {-15.0f, -25.0f, 15.0f};
  SetArms(jolt, {-60.0f, 0.0f, -70.0f}, -40.0f, {-40.0f, 0.0f, 60.0f}, -40.0f);
  jolt.thighL = {-20.0f, 0.0f, 0.0f}, jolt.shinL = {40.0f, 0.0f, 0.0f};
  jolt.thighR = {10.0f, 0.0f, 0.0f}, jolt.shinR = {30.0f, 0.0f, 0.0f};
  return Clip("touchship", 0.3f, false, {{0.0f, RunPassing(1.0f, 0.05f)}, {0.07f, jolt}, {0.3f, RunContact(1.0f)}});
}

AnimationClip BoardRide() {
  // Sways from one side to its mirror image and back, passing through the centred stance that the
  // board's lane changes start and end with.
  return Clip("van", 1.2f, true, {{0.0f, BoardStance(1.0f)}, {0.6f, BoardStance(-1.0f)}, {1.2f, BoardStance(1.0f)}});
}

AnimationClip Jetpack() {  // hands forward on the grips, legs dangling and kicking
  Pose a;
  a.body = {12.0f, 0.0f, 0.0f};
  a.head = {-10.0f, 0.0f, 0.0f};
  SetArms(a, {-25.0f, 0.0f, -20.0f}, -55.0f, {-25.0f, 0.0f, 20.0f}, -55.0f);
  a.thighL = {10.0f, 0.0f, 0.0f}, a.shinL = {40.0f, 0.0f, 0.0f}, a.footL = {40.0f, 0.0f, 0.0f};
  a.thighR = {25.0f, 0.0f, 0.0f}, a.shinR = {60.0f, 0.0f, 0.0f}, a.footR = {40.0f, 0.0f, 0.0f};
  return Clip("bay", 1.0f, true, {{0.0f, a}, {0.5f, Mirror(a)}, {1.0f, a}});
}

AnimationClip LongFlight() {  // flat out, one fist ahead
  Pose a;
  a.hipsAt.y = 1.0f;
  // The hips pitch the whole body forward by 65, and the head bends back 55 so that the face still
  // looks ahead.
  a.hips = {65.0f, 0.0f, 3.0f};
  a.head = {-55.0f, 0.0f, 0.0f};
  SetArms(a, {20.0f, 0.0f, -15.0f}, -10.0f, {-150.0f, 0.0f, 10.0f}, -10.0f);
  a.thighL = {15.0f, 0.0f, 0.0f}, a.shinL = {10.0f, 0.0f, 0.0f}, a.footL = {40.0f, 0.0f, 0.0f};
  a.thighR = {10.0f, 0.0f, 0.0f}, a.shinR = {25.0f, 0.0f, 0.0f}, a.footR = {40.0f, 0.0f, 0.0f};
  // A changed copy, not `Mirror(a)`, which would move the outstretched right fist to the left.
  // Only the hips' roll and the legs alternate.
  Pose b = a;
  b.hips.z = -3.0f;
  b.thighL = {8.0f, 0.0f, 0.0f}, b.shinL = {25.0f, 0.0f, 0.0f};
  b.thighR = {18.0f, 0.0f, 0.0f}, b.shinR = {10.0f, 0.0f, 0.0f};
  return Clip("flylong", 1.2f, true, {{0.0f, a}, {0.6f, b}, {1.2f, a}});
}

// ---- Transitions ---------------------------------------------------------------------------------

using Condition = std::pair<std::string_view, bool>;

// How the runner moves when nothing else plays, and what chooses each way.
struct Locomotion {
  std::string_view state;
  std::vector<Condition> when;
};

// The conditions are exclusive and complete: for any values of "play", "van" and "rungiay" exactly
// one row holds. With "play" true and both others true, only "van" matches. Keep this when adding
// a row, or a state could find two ways back, or none.
const std::vector<Locomotion>& LocomotionStates() {
  static const std::vector<Locomotion> states = {
      {"van", {{"play", true}, {"van", true}}},
      {"rungiay", {{"play", true}, {"van", false}, {"rungiay", true}}},
      {"play", {{"play", true}, {"van", false}, {"rungiay", false}}},
      {kMenuIdleState, {{"play", false}}},
  };
  return states;
}

// States entered from anywhere while their parameter is true, strongest first. Each one
// waits until the stronger ones are false; `exit` is how much of the clip plays before it
// may leave once its parameter is false again.
struct Interrupt {
  std::string_view state;
  // Must not be empty and must begin with the state's own parameter: `MakeRunnerController` reads
  // the first entry both to block weaker states and to decide when to leave.
  std::vector<Condition> when;
  // A fraction of the clip: 0.8 of the 0.3 long "muvinftoright" is 0.24. Zero adds no waiting
  // time.
  float exit = 0.0f;
};

// Row order is the priority, so moving a row changes which state wins. A new row also needs its
// parameter in `RunnerParameters` and a state in `MakeRunnerController`.
const std::vector<Interrupt>& Interrupts() {
  static const std::vector<Interrupt> states = {
      {"cut", {{"cut", true}}},
      {"die", {{"die", true}}},
      {"cash", {{"cash", true}}},
      {"again", {{"again", true}}},
      {"flylong", {{"flylong", true}}},
      {"bay", {{"bay", true}}},
      {"downhavevan", {{"downhavevan", true}}},
      {"nam", {{"nam", true}}},
      {"touchship", {{"touchship", true}}, 1.0f},
      {"phaitruot", {{"phaitruot", true}}, 0.8f},
      {"traitruot", {{"traitruot", true}}, 0.8f},
      {"muvinftoright", {{"muvinftoright", true}}, 0.8f},
      {"muvingtolef", {{"muvingtolef", true}}, 0.8f},
  };
  return states;
}

constexpr float kFade = 0.1f;
constexpr float kLocomotionFade = 0.15f;

// Adds to the conditions a transition already has, so it can be called several times for one
// transition. An empty list adds nothing.
void Require(lr::AnimatorTransition& t, const std::vector<Condition>& conditions) {
  for (const auto& [parameter, value] : conditions) t.When(std::string(parameter), value);
}

// Links from `from` to each way of moving, taken once `leave` holds.
void LinkBackToLocomotion(lr::AnimatorController& c, std::string_view from, const std::vector<Condition>& leave,
                          float exit, float fade) {
  // One transition is added per possible target. Since the targets' conditions exclude each other,
  // at most one of them can be taken at a time.
  for (const Locomotion& to : LocomotionStates()) {
    // Matters when `from` is itself a way of moving: it must not link to itself.
    if (to.state == from) continue;
    lr::AnimatorTransition& t = c.AddTransition(std::string(from), std::string(to.state));
    Require(t, leave);
    Require(t, to.when);
    if (exit > 0.0f) t.AfterExitTime(exit);
    t.Crossfade(fade);
  }
}

}  // namespace

// Thirteen of these have a row in `Interrupts`; "play", "van" and "rungiay" choose the way of
// moving, and "jump" and "down" are linked by hand. The views point at string literals, so they
// stay valid for the whole program.
const std::vector<std::string_view>& RunnerParameters() {
  static const std::vector<std::string_view> names = {
      "play", "again", "die", "jump", "down", "cut", "cash", "nam", "downhavevan", "muvinftoright",
      "muvingtolef", "phaitruot", "traitruot", "touchship", "van", "bay", "flylong", "rungiay"};
  return names;
}

// Builds a new controller on every call and returns it as const, so several animators can share it
// without changing it.
std::shared_ptr<const lr::AnimatorController> MakeRunnerController() {
  auto c = std::make_shared<lr::AnimatorController>("runner");
  for (std::string_view name : RunnerParameters()) c->AddBool(std::string(name));

  c->AddState(std::string(kMenuIdleState), MenuIdle());
  c->AddState("play", RunCycle("play", 0.6f, 1.0f, 0.05f));
  // The same cycle, quicker and larger: the leading thigh swings to -65.25 instead of -45, and the
  // hips peak at 1.02 instead of 0.95.
  c->AddState("rungiay", RunCycle("rungiay", 0.5f, 1.45f, 0.12f));
  c->AddState("van", BoardRide());
  c->AddState("again", GetUp());
  c->AddState("die", Die());
  c->AddState("cut", Caught());
  c->AddState("cash", CatchMoment());
  c->AddState("jump", Jump());
  c->AddState(std::string(kBoardJumpState), BoardJump());
  c->AddState("down", Land());
  c->AddState("nam", Roll());
  c->AddState("downhavevan", BoardRoll());
  c->AddState("muvinftoright", Clip("muvinftoright", 0.3f, false,
                                    {{0.0f, RunPassing(1.0f, 0.05f)}, {0.1f, HopRight()}, {0.3f, RunContact(1.0f)}}));
  // The mirror of the hop above with its own shorter timing: 0.25 long, with the lean reached at
  // 0.08.
  c->AddState("muvingtolef", Clip("muvingtolef", 0.25f, false,
                                  {{0.0f, Mirror(RunPassing(1.0f, 0.05f))},
                                   {0.08f, Mirror(HopRight())},
                                   {0.25f, Mirror(RunContact(1.0f))}}));
  c->AddState("phaitruot", Clip("phaitruot", 0.4f, false,
                                {{0.0f, BoardStance(0.0f)}, {0.15f, CarveRight()}, {0.4f, BoardStance(0.0f)}}));
  c->AddState("traitruot", Clip("traitruot", 0.4f, false,
                                {{0.0f, BoardStance(0.0f)}, {0.15f, Mirror(CarveRight())}, {0.4f, BoardStance(0.0f)}}));
  c->AddState("touchship", SideBump());
  c->AddState("bay", Jetpack());
  c->AddState("flylong", LongFlight());
  c->SetDefaultState(std::string(kMenuIdleState));

  // From anywhere, the strongest state whose parameter is true.
  std::vector<Condition> stronger;
  // `stronger` grows by one "must be false" condition per row. The first row needs only "cut"; the
  // third needs "cash" true with "cut" and "die" false. So two of these transitions can never hold
  // at once.
  for (const Interrupt& s : Interrupts()) {
    lr::AnimatorTransition& t = c->AddAnyStateTransition(std::string(s.state));
    Require(t, s.when);
    Require(t, stronger);
    t.Crossfade(s.state == "die" || s.state == "cut" ? 0.08f : kFade);
    // Added only after the row's own transition is finished; earlier, the state would demand its
    // parameter both true and false and could never start.
    stronger.emplace_back(s.when.front().first, false);
  }
  // A jump shows only in the air: "down" comes back true on landing, which plays the landing.
  lr::AnimatorTransition& jump = c->AddAnyStateTransition("jump");
  // By now `stronger` holds all thirteen interrupt parameters, which makes a jump the weakest.
  // "van" decides between this and the board jump, so only one of the two can apply.
  Require(jump, {{"jump", true}, {"down", false}, {"van", false}});
  Require(jump, stronger);
  jump.Crossfade(kFade);
  lr::AnimatorTransition& boardJump = c->AddAnyStateTransition(std::string(kBoardJumpState));
  Require(boardJump, {{"jump", true}, {"down", false}, {"van", true}});
  Require(boardJump, stronger);
  boardJump.Crossfade(kFade);

  // Back to moving once the parameter is false (and enough of the clip has played).
  for (const Interrupt& s : Interrupts())
    LinkBackToLocomotion(*c, s.state, {{s.when.front().first, false}}, s.exit, kFade);
  // The literal is wrapped because both elements of the braced list must have the same type for
  // the loop to compile.
  for (std::string_view air : {std::string_view("jump"), kBoardJumpState}) {
    c->AddTransition(std::string(air), "down").When("down").Crossfade(0.05f);
    // Also lets a jump end without a landing, when "jump" turns false while "down" is still false.
    LinkBackToLocomotion(*c, air, {{"jump", false}}, 0.0f, kFade);
  }
  // No parameter is asked for: "down" stays true on the ground, so waiting for it to turn false
  // would hold the runner here. The full clip plays, then the matching way of moving takes over.
  LinkBackToLocomotion(*c, "down", {}, 1.0f, kFade);
  // Each way of moving links to the three others. The target's conditions alone trigger the
  // change, with no exit time, so a switch can start at any point of the cycle.
  for (const Locomotion& from : LocomotionStates()) LinkBackToLocomotion(*c, from.state, {}, 0.0f, kLocomotionFade);
  return c;
}

// Names the same part paths that `Key` animates, so reaching acts on the joints the clips also
// move. Each rig lists upper arm, forearm and hand, from the shoulder outward.
void RigArms(lr::Animator& animator) {
  animator.SetArm(lr::Hand::Left, lr::ArmRig{std::string(kUpperArmL), std::string(kForearmL), std::string(kHandL)});
  animator.SetArm(lr::Hand::Right, lr::ArmRig{std::string(kUpperArmR), std::string(kForearmR), std::string(kHandR)});
}

}  // namespace scenes::models
