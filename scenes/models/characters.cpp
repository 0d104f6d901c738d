/*
 * Builds any of the three playable characters on one common skeleton. The character value selects
 * a few body measurements, a set of meshes and a set of prop names; the build then creates the
 * joints from the hips outward, hangs props and attachment points on them, and finishes with the
 * Animator on the model's root. Since the joints have the same names and heights for everyone, the
 * characters can play the same clips, and differences belong in the lookups. The returned pointers
 * let the caller reach parts without searching by name.
 */
#include "scenes/models/characters.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/render.h"
#include "scenes/models/model_kit.h"
#include "scenes/models/palette.h"
#include "scenes/models/props.h"
#include "scenes/models/runner_animation.h"
#include "scenes/models/skeleton.h"

namespace scenes::models {

using lr::Vec3;
using lr::Vec4;
namespace pal = palette;

namespace {

// ---- The shared skeleton ------------------------------------------------------------------
// Joint places are the same for all three (the clips key the hips' height), except the
// shoulders' width and the depth of the back.
using namespace skeleton;
const Vec3 kShoeCentre{0.0f, -0.02f, 0.05f};  // where a sneaker's middle sits on a foot: its sole just under the foot's

// The only body measurements that differ per character. `backZ` follows the torso's half depth:
// 0.12 for a body 0.24 deep.
struct Frame {
  float shoulderX;
  float backZ;  // the back's distance behind the body joint
};

Frame FrameOf(Character c) {
  switch (c) {
    case Character::Chinh: return {0.26f, 0.12f};
    case Character::Girl: return {0.23f, 0.11f};
    case Character::Bear: return {0.3f, 0.2f};
  }
  // Handles a value outside the enum. The lookups in this section all fall back to the same
  // character, so frame, meshes and names still agree.
  return {0.26f, 0.12f};
}

// ---- Looks ----------------------------------------------------------------------------------------

struct Wardrobe {
  // One shape per joint, with its origin at that joint. Arms and legs use the same shape left and
  // right, so those must stay centred on x = 0 to look right on both sides.
  Shape hips, body, head, upperArm, forearm, hand, thigh, shin, foot;
};

Wardrobe DressChinh() {
  Wardrobe w;
  // Limb meshes below run from y = 0 down to about the next joint; one centred on its joint would
  // swing about its middle.
  w.hips.Box({0.34f, 0.18f, 0.22f}, {0.0f, -0.02f, 0.0f}, pal::kDenim);
  w.body.Box({0.4f, 0.44f, 0.24f}, {0.0f, 0.24f, 0.0f}, pal::kHoodieBlue)
      .Box({0.26f, 0.1f, 0.02f}, {0.0f, 0.1f, 0.125f}, pal::kHoodieShade)      // front pocket
      .Box({0.3f, 0.14f, 0.1f}, {0.0f, 0.4f, -0.14f}, pal::kHoodieShade)       // the hood down the back
      .Box({0.02f, 0.1f, 0.012f}, {-0.05f, 0.34f, 0.125f}, pal::kCloth)       // strings
      .Box({0.02f, 0.1f, 0.012f}, {0.05f, 0.34f, 0.125f}, pal::kCloth);
  w.head.Rod(0.06f, 0.08f, {0.0f, 0.03f, 0.0f}, pal::kSkin, Vec3(0.0f), 6)
      .Ball(0.19f, {0.0f, 0.19f, 0.0f}, pal::kSkin)
      .Ball(0.19f, {0.0f, 0.19f, -0.045f}, pal::kHairBrown, {1.04f, 0.9f, 1.0f})  // hair below the cap
      .Ball(0.2f, {0.0f, 0.26f, -0.005f}, pal::kCapRed, {1.03f, 0.62f, 1.03f})  // cap
      .Box({0.26f, 0.03f, 0.16f}, {0.0f, 0.265f, 0.2f}, pal::kCapRed, {-8.0f, 0.0f, 0.0f})  // visor
      .Box({0.04f, 0.05f, 0.02f}, {-0.07f, 0.19f, 0.18f}, pal::kInk)
      .Box({0.04f, 0.05f, 0.02f}, {0.07f, 0.19f, 0.18f}, pal::kInk)
      .Box({0.08f, 0.015f, 0.02f}, {0.0f, 0.1f, 0.175f}, pal::kShoeRed)
      .Box({0.04f, 0.07f, 0.05f}, {-0.19f, 0.17f, 0.0f}, pal::kSkin)          // ears
      .Box({0.04f, 0.07f, 0.05f}, {0.19f, 0.17f, 0.0f}, pal::kSkin);
  w.upperArm.Box({0.12f, 0.28f, 0.12f}, {0.0f, -0.13f, 0.0f}, pal::kHoodieBlue);
  w.forearm.Box({0.11f, 0.22f, 0.11f}, {0.0f, -0.1f, 0.0f}, pal::kHoodieBlue)
      .Box({0.115f, 0.04f, 0.115f}, {0.0f, -0.22f, 0.0f}, pal::kHoodieShade);  // cuff
  w.hand.Box({0.1f, 0.1f, 0.09f}, {0.0f, -0.05f, 0.0f}, pal::kSkin);
  w.thigh.Box({0.15f, 0.38f, 0.16f}, {0.0f, -0.19f, 0.0f}, pal::kDenim);
  w.shin.Box({0.13f, 0.38f, 0.14f}, {0.0f, -0.19f, 0.0f}, pal::kDenim);
  w.foot.Box({0.14f, 0.09f, 0.26f}, {0.0f, -0.035f, 0.05f}, pal::kCloth)
      .Box({0.145f, 0.05f, 0.105f}, {0.0f, -0.02f, 0.1325f}, pal::kShoeRed);
  return w;
}

Wardrobe DressGirl() {
  Wardrobe w;
  // The skirt belongs to the hips, so it stays still while the thighs swing beneath it.
  w.hips.Cone(0.27f, 0.18f, 0.26f, {0.0f, -0.07f, 0.0f}, pal::kSkirtPurple, Vec3(0.0f), 10);  // skirt
  w.body.Box({0.36f, 0.42f, 0.22f}, {0.0f, 0.23f, 0.0f}, pal::kJacketPink)
      .Box({0.12f, 0.3f, 0.02f}, {0.0f, 0.24f, 0.11f}, pal::kCloth)            // shirt under the open jacket
      .Box({0.38f, 0.06f, 0.24f}, {0.0f, 0.02f, 0.0f}, pal::kSkirtPurple);   // waistband
  w.head.Rod(0.055f, 0.08f, {0.0f, 0.03f, 0.0f}, pal::kSkin, Vec3(0.0f), 6)
      .Ball(0.185f, {0.0f, 0.19f, 0.0f}, pal::kSkin)
      .Ball(0.2f, {0.0f, 0.24f, -0.03f}, pal::kHairDark, {1.0f, 0.8f, 1.0f})     // hair
      .Box({0.3f, 0.06f, 0.05f}, {0.0f, 0.3f, 0.15f}, pal::kHairDark)         // fringe
      .Box({0.4f, 0.04f, 0.07f}, {0.0f, 0.35f, 0.04f}, pal::kBandYellow, {-20.0f, 0.0f, 0.0f})  // hair band
      .Rod(0.055f, 0.05f, {0.0f, 0.27f, -0.21f}, pal::kBandYellow, {70.0f, 0.0f, 0.0f}, 6)     // hair tie
      .Cone(0.025f, 0.075f, 0.36f, {0.0f, 0.126f, -0.32f}, pal::kHairDark, {37.0f, 0.0f, 0.0f}, 6)  // ponytail
      .Box({0.04f, 0.055f, 0.02f}, {-0.07f, 0.19f, 0.175f}, pal::kInk)
      .Box({0.04f, 0.055f, 0.02f}, {0.07f, 0.19f, 0.175f}, pal::kInk)
      .Box({0.07f, 0.02f, 0.02f}, {0.0f, 0.1f, 0.17f}, pal::kJacketPink);
  w.upperArm.Box({0.1f, 0.27f, 0.1f}, {0.0f, -0.13f, 0.0f}, pal::kJacketPink);
  w.forearm.Box({0.09f, 0.24f, 0.09f}, {0.0f, -0.11f, 0.0f}, pal::kJacketPink);
  w.hand.Box({0.09f, 0.09f, 0.08f}, {0.0f, -0.05f, 0.0f}, pal::kSkin);
  w.thigh.Box({0.13f, 0.38f, 0.14f}, {0.0f, -0.19f, 0.0f}, pal::kLeggings);
  w.shin.Box({0.12f, 0.24f, 0.13f}, {0.0f, -0.12f, 0.0f}, pal::kLeggings)
      .Box({0.125f, 0.15f, 0.135f}, {0.0f, -0.305f, 0.0f}, pal::kCloth);      // socks
  w.foot.Box({0.13f, 0.08f, 0.24f}, {0.0f, -0.03f, 0.05f}, pal::kJacketPink)
      .Box({0.135f, 0.03f, 0.25f}, {0.0f, -0.065f, 0.05f}, pal::kCloth);
  return w;
}

Wardrobe DressBear() {
  Wardrobe w;
  // Mostly balls squashed by a scale. A scale of 1 is written out where the smaller pieces need to
  // reach the last two arguments, which lower their detail.
  w.hips.Ball(0.2f, {0.0f, 0.0f, 0.0f}, pal::kFur, {1.1f, 0.7f, 0.95f})
      .Ball(0.075f, {0.0f, 0.02f, -0.2f}, pal::kFurLight, Vec3(1.0f), 6, 4);  // tail
  w.body.Ball(0.27f, {0.0f, 0.23f, 0.0f}, pal::kFur, {1.05f, 0.98f, 0.76f})
      .Ball(0.2f, {0.0f, 0.2f, 0.14f}, pal::kFurLight, {0.8f, 0.95f, 0.4f}, 8, 4)  // belly
      .Rod(0.17f, 0.08f, {0.0f, 0.43f, 0.0f}, pal::kScarfGreen)                 // scarf
      .Box({0.08f, 0.22f, 0.03f}, {0.09f, 0.31f, -0.2f}, pal::kScarfGreen, {-10.0f, 0.0f, 8.0f});  // its end down the back
  w.head.Ball(0.23f, {0.0f, 0.2f, 0.0f}, pal::kFur)
      .Ball(0.08f, {-0.16f, 0.38f, -0.02f}, pal::kFur, Vec3(1.0f), 6, 4)          // ears
      .Ball(0.08f, {0.16f, 0.38f, -0.02f}, pal::kFur, Vec3(1.0f), 6, 4)
      .Ball(0.045f, {-0.16f, 0.38f, 0.04f}, pal::kFurLight, {1.0f, 1.0f, 0.4f}, 6, 4)
      .Ball(0.045f, {0.16f, 0.38f, 0.04f}, pal::kFurLight, {1.0f, 1.0f, 0.4f}, 6, 4)
      .Ball(0.1f, {0.0f, 0.14f, 0.19f}, pal::kFurLight, {1.0f, 0.75f, 0.7f}, 6, 4)  // muzzle
      .Box({0.07f, 0.045f, 0.04f}, {0.0f, 0.17f, 0.26f}, pal::kInk)              // nose
      .Box({0.045f, 0.05f, 0.02f}, {-0.08f, 0.25f, 0.205f}, pal::kInk)
      .Box({0.045f, 0.05f, 0.02f}, {0.08f, 0.25f, 0.205f}, pal::kInk);
  w.upperArm.Box({0.14f, 0.28f, 0.14f}, {0.0f, -0.13f, 0.0f}, pal::kFur);
  w.forearm.Box({0.13f, 0.24f, 0.13f}, {0.0f, -0.11f, 0.0f}, pal::kFur);
  w.hand.Ball(0.075f, {0.0f, -0.05f, 0.0f}, pal::kFurDark, Vec3(1.0f), 6, 4);
  w.thigh.Box({0.17f, 0.38f, 0.18f}, {0.0f, -0.19f, 0.0f}, pal::kFur);
  w.shin.Box({0.15f, 0.38f, 0.16f}, {0.0f, -0.19f, 0.0f}, pal::kFur);
  w.foot.Box({0.16f, 0.09f, 0.27f}, {0.0f, -0.035f, 0.05f}, pal::kFurDark)
      .Box({0.1f, 0.01f, 0.12f}, {0.0f, -0.08f, 0.08f}, pal::kFurLight);  // sole pad
  return w;
}

// Builds the shapes anew on each call, so fetch them once per character and reuse them for both
// sides.
Wardrobe WardrobeOf(Character c) {
  switch (c) {
    case Character::Chinh: return DressChinh();
    case Character::Girl: return DressGirl();
    case Character::Bear: return DressBear();
  }
  return DressChinh();
}

// Names of the per-character props, in the profile's order of characters.
struct PropNames {
  // These are object names that other code may search for, so each character's props differ in
  // name even where they look alike.
  const char* magnet;
  const char* magnetPoint;
  const char* longFlight;
  const char* sprayCan;
  const char* boardHolder;
  Vec4 sprayColour;
};

PropNames PropNamesOf(Character c) {
  switch (c) {
    case Character::Chinh: return {"magnet", "positionmangnetl", "baycaodai", "biinhxit", "van", pal::kSprayGreen};
    case Character::Girl: return {"magnet1", "positionmangnetlgirl", "baycaodai1", "biinhxit1", "vangirl", pal::kSprayPink};
    case Character::Bear: return {"magnet2", "positionmangnetlgau", "baycaodai2", "biinhxit2", "vangau", pal::kSprayOrange};
  }
  return {"magnet", "positionmangnetl", "baycaodai", "biinhxit", "van", pal::kSprayGreen};
}

}  // namespace

std::string_view ProfileName(Character c) {
  switch (c) {
    case Character::Chinh: return "nvchinh";
    case Character::Girl: return "nvgirl";
    case Character::Bear: return "nvgau";
  }
  return "nvchinh";
}

// The girl's model and profile names differ, which is what makes BuildCharacter wrap her in an
// extra object. For the other two they are the same.
std::string_view ModelName(Character c) { return c == Character::Girl ? "Boy" : ProfileName(c); }

// The world offset the runner adds when it places a shoe. BuildCharacter subtracts the same
// values, so the two must change together; the feet differ for the girl and the bear.
Vec3 ShoeOffset(Character c, bool left) {
  switch (c) {
    case Character::Chinh: return {0.2f, 0.0f, 0.0f};
    case Character::Girl: return left ? Vec3{0.1f, 0.0f, 0.0f} : Vec3{0.1f, -0.03f, 0.0f};
    case Character::Bear: return left ? Vec3{0.1f, 0.0f, 0.0f} : Vec3{0.2f, 0.0f, 0.0f};
  }
  return Vec3(0.0f);
}

CharacterParts BuildCharacter(lr::World& world, lr::GameObject& parent, Character character,
                              std::shared_ptr<const lr::AnimatorController> controller, float yaw) {
  const Frame frame = FrameOf(character);
  const Wardrobe look = WardrobeOf(character);
  const lr::MaterialHandle paint = MakeSolidMaterial();
  CharacterParts p;
  // The runner shows the object named after the profile's character and then takes the model
  // by its own name, so the girl's model needs an object of her name around it.
  lr::GameObject* under = &parent;
  if (ModelName(character) != ProfileName(character)) {
    p.entry = &AddPart(world, parent, std::string(ProfileName(character)), Vec3(0.0f));
    under = p.entry;
  }
  // The yaw goes on the model itself and not on the wrapper, so `entry` keeps its parent's
  // direction.
  p.root = &AddPart(world, *under, std::string(ModelName(character)), Vec3(0.0f), {0.0f, yaw, 0.0f});
  // Without a wrapper the model is its own entry, so callers can show or hide `entry` for any
  // character.
  if (!p.entry) p.entry = p.root;
  // Creates one joint with its mesh and returns a pointer that serves as the parent of the next,
  // so the calls below must run from the hips outward.
  auto part = [&](lr::GameObject& joint, const char* name, Vec3 at, const Shape& shape, Vec3 euler = Vec3(0.0f)) {
    lr::GameObject& o = AddPart(world, joint, name, at, euler);
    Dress(o, shape, paint);
    return &o;
  };

  p.hips = part(*p.root, "hips", {0.0f, kHipsHeight, 0.0f}, look.hips);
  p.body = part(*p.hips, "body", {0.0f, kWaist, 0.0f}, look.body);
  p.head = part(*p.body, "head", {0.0f, kNeck, 0.0f}, look.head);
  // The small turns on arms and forearms are a rest pose, hands slightly out and elbows slightly
  // bent, for as long as no clip drives them.
  p.upperArmL = part(*p.body, "upperArmL", {-frame.shoulderX, kShoulderY, 0.0f}, look.upperArm, {0.0f, 0.0f, -6.0f});
  p.forearmL = part(*p.upperArmL, "forearmL", {0.0f, -kUpperArm, 0.0f}, look.forearm, {-12.0f, 0.0f, 0.0f});
  p.handL = part(*p.forearmL, "handL", {0.0f, -kForearm, 0.0f}, look.hand);
  p.upperArmR = part(*p.body, "upperArmR", {frame.shoulderX, kShoulderY, 0.0f}, look.upperArm, {0.0f, 0.0f, 6.0f});
  p.forearmR = part(*p.upperArmR, "forearmR", {0.0f, -kUpperArm, 0.0f}, look.forearm, {-12.0f, 0.0f, 0.0f});
  p.handR = part(*p.forearmR, "handR", {0.0f, -kForearm, 0.0f}, look.hand);
  // Legs hang from the hips and not from the body, so a lean of the torso leaves the feet where
  // they are.
  p.thighL = part(*p.hips, "thighL", {-kHipX, -kHipJoint, 0.0f}, look.thigh);
  p.shinL = part(*p.thighL, "shinL", {0.0f, -kThigh, 0.0f}, look.shin);
  p.footL = part(*p.shinL, "footL", {0.0f, -kShin, 0.0f}, look.foot);
  p.thighR = part(*p.hips, "thighR", {kHipX, -kHipJoint, 0.0f}, look.thigh);
  p.shinR = part(*p.thighR, "shinR", {0.0f, -kThigh, 0.0f}, look.shin);
  p.footR = part(*p.shinR, "footR", {0.0f, -kShin, 0.0f}, look.foot);

  // The runner adds a world offset to a foot point and puts the shoe there: read in the
  // model's turn, that offset is undone here so the shoe's middle lands on the foot.
  const lr::Quat turn = lr::FromEuler({0.0f, yaw, 0.0f});
  // With a yaw of 180 an offset of (0.2, 0, 0) becomes (-0.2, 0, 0) here, so the point goes to x
  // 0.2 on the foot. Turned into the world that is -0.2, and the runner's 0.2 brings the shoe back
  // to the foot's middle.
  const Vec3 backL = glm::inverse(turn) * ShoeOffset(character, true);
  const Vec3 backR = glm::inverse(turn) * ShoeOffset(character, false);
  Vec3 pointL = kShoeCentre - backL;
  if (character == Character::Bear) {  // rolled about its middle, the sole's outer edge would dip into the ground
    const float roll = glm::radians(kBearLeftShoeRoll);
    // A rolled sole's lowest edge lies halfWidth * sin + depth * cos below the shoe's middle,
    // against plain depth when flat. The point rises by the difference, which is 0 for no roll.
    // The formula suits rolls between 0 and 90 degrees.
    pointL.y += kSneakerHalfWidth * std::sin(roll) + kSneakerSoleDepth * std::cos(roll) - kSneakerSoleDepth;
  }
  p.footPointL = &AddPart(world, *p.footL, "footpointL", pointL);
  p.footPointR = &AddPart(world, *p.footR, "footpointR", kShoeCentre - backR);

  const PropNames names = PropNamesOf(character);
  // In front of the chest and towards the right shoulder: x 0.2 and z 0.32 for a shoulder of 0.26
  // and a back of 0.12. Adding `backZ` keeps it clear of the bear's deeper belly.
  p.magnetPoint = &AddPart(world, *p.body, names.magnetPoint, {frame.shoulderX - 0.06f, 0.16f, frame.backZ + 0.2f});
  p.magnet = &BuildMagnet(world, *p.magnetPoint, names.magnet);
  // The props are built first and then moved to their place relative to the parent, so each offset
  // is in the joint's own space.
  p.magnet->transform().SetLocalPosition({0.0f, 0.02f, 0.07f});
  p.neck = &AddPart(world, *p.body, "neck", {0.0f, kNeck - 0.02f, -frame.backZ + 0.02f});
  // Attached to the root, so this point doesn't bob with the hips or lean with the body.
  p.lookAt = &AddPart(world, *p.root, "lookat", {0.0f, 1.2f, 0.0f});
  p.longFlightJetpack = &BuildLongFlightJetpack(world, *p.body, names.longFlight);
  // Pushed back by the torso's depth, so the pack rests against the back of a slim or a round body
  // alike.
  p.longFlightJetpack->transform().SetLocalPosition({0.0f, 0.24f, -frame.backZ});
  // A child of the right hand, so it follows the arm through each clip.
  p.sprayCan = &BuildSprayCan(world, *p.handR, names.sprayCan, names.sprayColour);
  p.sprayCan->transform().SetLocalPosition({0.0f, -0.08f, 0.03f});
  // Under the root and not a foot, which keeps the board level at the soles while the legs move.
  // The holder starts hidden, though its default design is already chosen inside.
  p.boards = BuildBoardHolder(world, *p.root, names.boardHolder);
  p.boards.holder->SetActive(false);

  // `controller` is moved from here and must not be used afterwards. The Animator is on the root,
  // so joint paths start at "hips" and ignore the wrapper.
  p.animator = &p.root->AddComponent<lr::Animator>(std::move(controller));
  RigArms(*p.animator);
  return p;
}

}  // namespace scenes::models
