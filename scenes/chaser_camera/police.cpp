/*
 * Builds the guard's jointed figure, his animation clips and the controller that picks between
 * them. A clip is a list of whole-body poses against times, and every pose is written as a key for
 * the same eleven joints, so a state never inherits a joint angle from the one before. Clips, arm
 * rig and figure meet only through the header's path strings: the builders name each object after
 * the last piece of its path, and the Animator has to sit on the object passed as `chaser`. Meshes
 * hang from their joints, so turning a parent carries all that is below it.
 */
#include "scenes/chaser_camera/police.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "scenes/models/model_kit.h"

namespace scenes::chaser_camera {

using lr::AnimationClip;
using lr::GameObject;
using lr::Vec3;
using lr::Vec4;
using models::AddPart;
using models::Dress;
using models::Shape;

namespace {

// ---- Colours -------------------------------------------------------------------------------
const Vec4 kNavy{0.10f, 0.14f, 0.32f, 1.0f};
const Vec4 kNavyDark{0.06f, 0.08f, 0.20f, 1.0f};
const Vec4 kShirt{0.62f, 0.78f, 0.95f, 1.0f};
const Vec4 kGold{1.00f, 0.80f, 0.22f, 1.0f};
const Vec4 kBlack{0.05f, 0.05f, 0.06f, 1.0f};
const Vec4 kSkin{0.90f, 0.68f, 0.52f, 1.0f};
const Vec4 kMoustache{0.22f, 0.14f, 0.09f, 1.0f};
const Vec4 kWhite{0.96f, 0.96f, 0.96f, 1.0f};

// ---- Proportions -----------------------------------------------------------------------------
constexpr float kHipX = 0.12f;
// A limb length sets both the mesh and the spot where the next joint hangs, so a change here keeps
// the knee or elbow closed.
constexpr float kThigh = 0.44f;
constexpr float kShin = 0.42f;
constexpr float kShoulderX = 0.27f;
constexpr float kShoulderY = 0.50f;
constexpr float kUpperArm = 0.30f;
constexpr float kForearm = 0.27f;
constexpr float kNeckY = 0.60f;

// ---- Poses -----------------------------------------------------------------------------------
//
// Signs, for a model facing +z: a negative x swings a thigh or an arm ahead; a positive x
// folds a shin back; a negative x bends a forearm forward at the elbow; a positive x leans
// the body or head forward.
struct Pose {
  // The defaults are a relaxed stand, so a pose function sets only what differs. Angles are in
  // degrees; z of -5 on the left arm and 5 on the right tips both hands away from the body.
  float hipsY = kPoliceHipsHeight;
  Vec3 body{0.0f}, head{0.0f};
  Vec3 upperArmL{0.0f, 0.0f, -5.0f}, forearmL{-15.0f, 0.0f, 0.0f};
  Vec3 upperArmR{0.0f, 0.0f, 5.0f}, forearmR{-15.0f, 0.0f, 0.0f};
  Vec3 thighL{0.0f}, shinL{0.0f}, thighR{0.0f}, shinR{0.0f};
};

// Elbows keep a little forward bend, so a hand's reach bends them the way they already bend.
constexpr float kLeastElbowBend = -10.0f;

// Writes all joints at one time, including those the pose left at their defaults. Leaving one out
// would let it keep a stale angle when states change.
void Key(AnimationClip& clip, float time, const Pose& p) {
  // The smaller x is the stronger bend: -80 stays -80, while -5 or 0 becomes -10. Clamping here
  // covers every clip, whatever the pose asked for.
  auto bend = [](Vec3 e) { return Vec3{std::min(e.x, kLeastElbowBend), e.y, e.z}; };
  clip.AddPositionKey(kHips, time, {0.0f, p.hipsY, 0.0f});
  clip.AddEulerKey(kBody, time, p.body);
  clip.AddEulerKey(kHead, time, p.head);
  clip.AddEulerKey(kUpperArmL, time, p.upperArmL);
  clip.AddEulerKey(kForearmL, time, bend(p.forearmL));
  clip.AddEulerKey(kUpperArmR, time, p.upperArmR);
  clip.AddEulerKey(kForearmR, time, bend(p.forearmR));
  clip.AddEulerKey(kThighL, time, p.thighL);
  clip.AddEulerKey(kShinL, time, p.shinL);
  clip.AddEulerKey(kThighR, time, p.thighR);
  clip.AddEulerKey(kShinR, time, p.shinR);
}

// The callers list keys in rising time, from 0 to `length`. A looping clip must end on the pose it
// began with, or it jumps at the wrap.
AnimationClip Clip(std::string name, float length, bool loop, std::initializer_list<std::pair<float, Pose>> keys) {
  AnimationClip clip(std::move(name), length, loop);
  for (const auto& [time, pose] : keys) Key(clip, time, pose);
  return clip;
}

// The head turns back by half the chest's lean, so at 3 degrees it takes -1.5 and the face tips by
// only 1.5 overall.
Pose Breathe(float chest) {
  Pose p;
  p.body = {chest, 0.0f, 0.0f};
  p.head = {-chest * 0.5f, 0.0f, 0.0f};
  return p;
}

// One foot striking ahead, the other pushing off; `side` 1 puts the left foot ahead.
Pose Stride(float side) {
  Pose p;
  // Hips are lowest at full stride and 0.05 above standing in Passing, which gives a bob of 0.09
  // on each step.
  p.hipsY = kPoliceHipsHeight - 0.04f;
  // `side` scales the twist here but only its sign picks the legs and arms below, so pass 1 or -1.
  // The head undoes most of the body's turn to keep the face on the runner: 16 - 12 leaves 4
  // degrees of lean.
  p.body = {16.0f, -8.0f * side, 0.0f};
  p.head = {-12.0f, 6.0f * side, 0.0f};
  const float ahead = -50.0f, behind = 30.0f;
  p.thighL = {side > 0 ? ahead : behind, 0.0f, 0.0f};
  // The leading shin is nearly straight to meet the ground; the trailing one folds to 80 to lift
  // the boot behind.
  p.shinL = {side > 0 ? 20.0f : 80.0f, 0.0f, 0.0f};
  p.thighR = {side > 0 ? behind : ahead, 0.0f, 0.0f};
  p.shinR = {side > 0 ? 80.0f : 20.0f, 0.0f, 0.0f};
  // Arms swing against the legs, elbows bent hard: a heavy man running flat out.
  p.upperArmL = {side > 0 ? 40.0f : -50.0f, 0.0f, -10.0f};
  p.forearmL = {-80.0f, 0.0f, 0.0f};
  p.upperArmR = {side > 0 ? -50.0f : 40.0f, 0.0f, 10.0f};
  p.forearmR = {-80.0f, 0.0f, 0.0f};
  return p;
}

// The moment between two strides, with the left leg carrying the weight and the right folded to
// 100 as it comes through. It follows Stride(1), where the left foot landed; Mirror gives the
// other half.
Pose Passing() {
  Pose p;
  p.hipsY = kPoliceHipsHeight + 0.05f;
  p.body = {16.0f, 0.0f, 0.0f};
  p.head = {-12.0f, 0.0f, 0.0f};
  p.thighL = {-5.0f, 0.0f, 0.0f}, p.shinL = {30.0f, 0.0f, 0.0f};
  p.thighR = {-30.0f, 0.0f, 0.0f}, p.shinR = {100.0f, 0.0f, 0.0f};
  p.upperArmL = {-5.0f, 0.0f, -10.0f}, p.forearmL = {-85.0f, 0.0f, 0.0f};
  p.upperArmR = {5.0f, 0.0f, 10.0f}, p.forearmR = {-85.0f, 0.0f, 0.0f};
  return p;
}

// Turns a pose into the same moment on the other foot. Body and head are not mirrored, which suits
// Passing because it has no yaw or roll there; a pose with a twist would also need those signs
// flipped.
Pose Mirror(Pose p) {
  std::swap(p.thighL, p.thighR);
  std::swap(p.shinL, p.shinR);
  std::swap(p.upperArmL, p.upperArmR);
  std::swap(p.forearmL, p.forearmR);
  // After the swap each arm holds the other side's outward tilt, such as 10 on the left, which
  // would push it into the torso. Negating z gives -10 again.
  p.upperArmL.z = -p.upperArmL.z;
  p.upperArmR.z = -p.upperArmR.z;
  return p;
}

// Knees up and both arms thrown high. The legs differ on purpose, -60 against -30, so the
// silhouette is not symmetrical.
Pose Tuck() {
  Pose p;
  p.hipsY = kPoliceHipsHeight + 0.1f;
  p.body = {10.0f, 0.0f, 0.0f};
  p.thighL = {-60.0f, 0.0f, 0.0f}, p.shinL = {90.0f, 0.0f, 0.0f};
  p.thighR = {-30.0f, 0.0f, 0.0f}, p.shinR = {70.0f, 0.0f, 0.0f};
  p.upperArmL = {-120.0f, 0.0f, -25.0f}, p.forearmL = {-30.0f, 0.0f, 0.0f};
  p.upperArmR = {-120.0f, 0.0f, 25.0f}, p.forearmR = {-30.0f, 0.0f, 0.0f};
  return p;
}

// Leaning in with both arms out: the weighted hand then reaches for the runner.
Pose Grab(float lean) {
  Pose p;
  p.hipsY = kPoliceHipsHeight - 0.06f;
  p.body = {lean, 0.0f, 0.0f};
  // The head gives back 0.6 of the lean to keep looking ahead: at 28 it takes -16.8, leaving 11.2.
  p.head = {-lean * 0.6f, 0.0f, 0.0f};
  p.thighL = {-25.0f, 0.0f, 0.0f}, p.shinL = {30.0f, 0.0f, 0.0f};
  p.thighR = {15.0f, 0.0f, 0.0f}, p.shinR = {25.0f, 0.0f, 0.0f};
  p.upperArmL = {-75.0f, 0.0f, -10.0f}, p.forearmL = {-25.0f, 0.0f, 0.0f};
  p.upperArmR = {-75.0f, 0.0f, 10.0f}, p.forearmR = {-25.0f, 0.0f, 0.0f};
  return p;
}

AnimationClip Idle() { return Clip("idle", 2.4f, true, {{0.0f, Breathe(0.0f)}, {1.2f, Breathe(3.0f)}, {2.4f, Breathe(0.0f)}}); }

// Two steps of 0.28 s each: left foot, passing, right foot, mirrored passing, and left foot again
// to close the loop.
AnimationClip Run() {
  return Clip("run", 0.56f, true,
              {{0.0f, Stride(1.0f)}, {0.14f, Passing()}, {0.28f, Stride(-1.0f)}, {0.42f, Mirror(Passing())},
               {0.56f, Stride(1.0f)}});
}

// Starts from a stride so it blends out of the run, is tucked by 0.15 s and repeats that pose to
// hold it. Leaving the state depends on the "jump" flag, not on this clip's length.
AnimationClip Jump() { return Clip("jump", 0.5f, false, {{0.0f, Stride(1.0f)}, {0.15f, Tuck()}, {0.5f, Tuck()}}); }

// The lean overshoots to 28 degrees at 0.25 s and settles at 22, which reads as a lunge followed
// by a firm hold.
AnimationClip Hold() { return Clip("cut", 0.6f, false, {{0.0f, Grab(10.0f)}, {0.25f, Grab(28.0f)}, {0.6f, Grab(22.0f)}}); }

// ---- Parts -------------------------------------------------------------------------------------

GameObject& Part(lr::World& world, GameObject& parent, const char* name, Vec3 local, const Shape& shape,
                 const lr::MaterialHandle& material) {
  GameObject& part = AddPart(world, parent, name, local);
  // An empty shape still yields the object, so a part can serve as a bare joint without a mesh.
  if (!shape.empty()) Dress(part, shape, material);
  return part;
}

// Hangs a thigh from the hips and a shin from the thigh. The sign of `x` picks the side and also
// puts the stripe on the outer face.
void BuildLeg(lr::World& world, GameObject& hips, const char* thighName, const char* shinName, float x,
              const lr::MaterialHandle& material) {
  Shape thigh;
  // The box is centred half its length down, so its top is at the joint and the leg swings from
  // the hip rather than about its middle.
  thigh.Box({0.19f, kThigh, 0.21f}, {0.0f, -kThigh * 0.5f, 0.0f}, kNavy)
      .Box({0.03f, kThigh * 0.9f, 0.012f}, {x > 0.0f ? 0.096f : -0.096f, -kThigh * 0.5f, 0.0f}, kGold);  // trouser stripe
  GameObject& t = Part(world, hips, thighName, {x, -0.05f, 0.0f}, thigh, material);
  Shape shin;
  shin.Box({0.16f, kShin, 0.18f}, {0.0f, -kShin * 0.5f, 0.0f}, kNavy)
      .Box({0.18f, 0.1f, 0.32f}, {0.0f, -kShin - 0.04f, 0.06f}, kBlack);  // boot
  Part(world, t, shinName, {0.0f, -kThigh, 0.0f}, shin, material);
}

// Chains upper arm, forearm and hand, each hung at the end of the one before. The names must match
// the header's arm paths, since both the clips and the arm rig look them up.
void BuildArm(lr::World& world, GameObject& body, const char* upperName, const char* foreName, const char* handName,
              float x, const lr::MaterialHandle& material) {
  Shape upper;
  upper.Box({0.14f, kUpperArm, 0.15f}, {0.0f, -kUpperArm * 0.5f, 0.0f}, kNavy)
      .Box({0.16f, 0.04f, 0.17f}, {0.0f, -0.02f, 0.0f}, kGold);  // epaulette
  GameObject& u = Part(world, body, upperName, {x, kShoulderY, 0.0f}, upper, material);
  Shape fore;
  fore.Box({0.12f, kForearm, 0.13f}, {0.0f, -kForearm * 0.5f, 0.0f}, kNavy)
      .Box({0.125f, 0.04f, 0.135f}, {0.0f, -kForearm + 0.03f, 0.0f}, kWhite);  // cuff
  GameObject& f = Part(world, u, foreName, {0.0f, -kUpperArm, 0.0f}, fore, material);
  Shape hand;
  hand.Ball(0.065f, {0.0f, -0.05f, 0.0f}, kSkin, {1.0f, 1.2f, 0.9f});
  Part(world, f, handName, {0.0f, -kForearm, 0.0f}, hand, material);
}

void BuildHead(lr::World& world, GameObject& body, const lr::MaterialHandle& material) {
  // Face and cap go into one shape on the head joint, so they turn together and need no keys of
  // their own.
  Shape head;
  head.Rod(0.07f, 0.1f, {0.0f, 0.03f, 0.0f}, kSkin)
      .Ball(0.16f, {0.0f, 0.2f, 0.0f}, kSkin, {1.0f, 1.08f, 1.0f})
      .Ball(0.03f, {0.0f, 0.19f, 0.16f}, kSkin)                                  // nose
      .Box({0.14f, 0.035f, 0.03f}, {0.0f, 0.14f, 0.145f}, kMoustache)            // moustache
      .Box({0.03f, 0.03f, 0.01f}, {-0.055f, 0.25f, 0.152f}, kBlack)              // eyes
      .Box({0.03f, 0.03f, 0.01f}, {0.055f, 0.25f, 0.152f}, kBlack)
      .Rod(0.175f, 0.08f, {0.0f, 0.33f, 0.0f}, kNavy)                            // cap band
      .Cone(0.17f, 0.2f, 0.08f, {0.0f, 0.41f, 0.01f}, kNavy)                     // crown
      .Box({0.26f, 0.025f, 0.13f}, {0.0f, 0.31f, 0.19f}, kBlack, {-8.0f, 0.0f, 0.0f})  // peak
      .Box({0.07f, 0.06f, 0.02f}, {0.0f, 0.37f, 0.18f}, kGold);                  // cap badge
  Part(world, body, "head", {0.0f, kNeckY, 0.0f}, head, material);
}

}  // namespace

std::shared_ptr<const lr::AnimatorController> MakePoliceController() {
  auto c = std::make_shared<lr::AnimatorController>("police");
  // These names are matched as text by the transitions below and by whoever sets the flags.
  for (const char* name : {"play", "jump", "cut"}) c->AddBool(name);
  c->AddState("idle", Idle());
  c->AddState("run", Run());
  c->AddState("jump", Jump());
  c->AddState("cut", Hold());
  c->SetDefaultState("idle");
  c->AddAnyStateTransition("cut").When("cut").Crossfade(0.08f);
  // The extra condition ranks the two: with "jump" and "cut" both true only the "cut" transition
  // qualifies, so he does not flicker between them.
  c->AddAnyStateTransition("jump").When("jump").When("cut", false).Crossfade(0.1f);
  // Nothing leads back to "idle": clearing "play" does not stop a run, and "jump" and "cut" return
  // to "run" whether or not "play" was ever set.
  c->AddTransition("idle", "run").When("play").Crossfade(0.15f);
  c->AddTransition("jump", "run").When("jump", false).Crossfade(0.12f);
  c->AddTransition("cut", "run").When("cut", false).Crossfade(0.15f);
  return c;
}

GameObject& BuildPolice(lr::World& world, GameObject& chaser) {
  const lr::MaterialHandle material = models::MakeSolidMaterial();
  GameObject& police = AddPart(world, chaser, std::string(kPolice), Vec3(0.0f));
  // The same height a default Pose keys, so the figure stands correctly before any clip has
  // played.
  GameObject& hips = AddPart(world, police, "hips", {0.0f, kPoliceHipsHeight, 0.0f});
  Shape belt;
  belt.Box({0.44f, 0.16f, 0.26f}, {0.0f, -0.02f, 0.0f}, kNavy)
      .Box({0.46f, 0.06f, 0.28f}, {0.0f, 0.05f, 0.0f}, kBlack)
      .Box({0.07f, 0.05f, 0.02f}, {0.0f, 0.05f, 0.145f}, kGold)                 // buckle
      .Box({0.08f, 0.1f, 0.08f}, {0.25f, 0.0f, 0.02f}, kBlack);                 // radio on the belt
  Dress(hips, belt, material);
  BuildLeg(world, hips, "thighL", "shinL", -kHipX, material);
  BuildLeg(world, hips, "thighR", "shinR", kHipX, material);

  Shape torso;
  // Front details are stacked in depth so that they don't flicker against each other: the jacket's
  // face is at z 0.135, the shirt's at 0.146 and the tie's at 0.1555.
  torso.Box({0.46f, 0.56f, 0.27f}, {0.0f, 0.36f, 0.0f}, kNavy)                   // jacket
      .Box({0.16f, 0.34f, 0.02f}, {0.0f, 0.47f, 0.136f}, kShirt)                 // shirt front
      .Box({0.05f, 0.26f, 0.015f}, {0.0f, 0.45f, 0.148f}, kNavyDark)             // tie
      .Box({0.08f, 0.09f, 0.015f}, {-0.14f, 0.5f, 0.142f}, kGold)                // badge
      .Box({0.025f, 0.025f, 0.015f}, {0.07f, 0.3f, 0.142f}, kGold)               // buttons
      .Box({0.025f, 0.025f, 0.015f}, {0.07f, 0.2f, 0.142f}, kGold)
      .Box({0.3f, 0.05f, 0.25f}, {0.0f, 0.62f, 0.0f}, kShirt);                   // collar
  // The body joint coincides with the hips, so a lean bends him at the belt while the legs,
  // children of the hips, stay put.
  GameObject& body = Part(world, hips, "body", Vec3(0.0f), torso, material);
  BuildHead(world, body, material);
  BuildArm(world, body, "upperArmL", "forearmL", "handL", -kShoulderX, material);
  BuildArm(world, body, "upperArmR", "forearmR", "handR", kShoulderX, material);
  return police;
}

// Each rig lists its joints from shoulder to hand, as paths below the Animator's own object. The
// reach bends the elbow from its animated angle, which is why Key keeps one there.
void RigPoliceArms(lr::Animator& animator) {
  animator.SetArm(lr::Hand::Left, lr::ArmRig{std::string(kUpperArmL), std::string(kForearmL), std::string(kHandL)});
  animator.SetArm(lr::Hand::Right, lr::ArmRig{std::string(kUpperArmR), std::string(kForearmR), std::string(kHandR)});
}

}  // namespace scenes::chaser_camera
