/*
 * The runner's props are modelled here from blocks, rods and cones laid out by hand around an
 * origin that serves as the attachment point. Each builder adds an object at its parent's own
 * origin, so the parent decides where the prop sits, then collects a Shape and dresses the object
 * with it. Glowing flames go on a child object because they need the additive material. The spray
 * can is left shown; the other props are switched off before they are returned.
 */
#include "scenes/models/props.h"

#include "scenes/models/model_kit.h"
#include "scenes/models/palette.h"

namespace scenes::models {

using lr::Vec3;
namespace pal = palette;

lr::GameObject& BuildSneaker(lr::World& world, lr::GameObject& parent, Side side) {
  lr::GameObject& shoe = AddPart(world, parent, side == Side::Left ? "giayleft" : "giayrigh", Vec3(0.0f));
  const float out = side == Side::Left ? -1.0f : 1.0f;  // the outer side of the foot
  Shape s;
  // The sole is 0.05 thick and centred at 0.025 - 0.07 = -0.045, so its underside lies at -0.07,
  // exactly kSneakerSoleDepth below the origin. Keep that tie if the thickness changes, or the
  // shoe will float or sink.
  s.Box({2.0f * kSneakerHalfWidth, 0.05f, 0.33f}, {0.0f, 0.025f - kSneakerSoleDepth, 0.01f}, pal::kCloth)  // sole
      .Box({0.19f, 0.1f, 0.28f}, {0.0f, 0.025f, -0.01f}, pal::kSneakerLime)  // upper
      .Box({0.19f, 0.06f, 0.08f}, {0.0f, -0.005f, 0.14f}, pal::kSneakerLime) // toe
      .Box({0.12f, 0.012f, 0.16f}, {0.0f, 0.078f, 0.02f}, pal::kCloth)       // laces
      .Box({0.02f, 0.12f, 0.16f}, {out * 0.105f, 0.07f, -0.08f}, pal::kWingGold, {-35.0f, 0.0f, 0.0f});
  Dress(shoe, s, MakeSolidMaterial());
  shoe.SetActive(false);
  return shoe;
}

lr::GameObject& BuildMagnet(lr::World& world, lr::GameObject& parent, std::string name) {
  lr::GameObject& magnet = AddPart(world, parent, std::move(name), Vec3(0.0f));
  Shape s;
  // The origin is the middle of the crossbar. The steel poles are 0.074 thick against the arms'
  // 0.07, so where they overlap, from y = 0.17 to 0.18, the steel covers the red instead of
  // sharing its faces.
  s.Box({0.22f, 0.07f, 0.07f}, {0.0f, 0.0f, 0.0f}, pal::kMagnetRed)
      .Box({0.07f, 0.16f, 0.07f}, {-0.075f, 0.1f, 0.0f}, pal::kMagnetRed)
      .Box({0.07f, 0.16f, 0.07f}, {0.075f, 0.1f, 0.0f}, pal::kMagnetRed)
      .Box({0.074f, 0.06f, 0.074f}, {-0.075f, 0.2f, 0.0f}, pal::kSteel)
      .Box({0.074f, 0.06f, 0.074f}, {0.075f, 0.2f, 0.0f}, pal::kSteel);
  Dress(magnet, s, MakeSolidMaterial());
  magnet.SetActive(false);
  return magnet;
}

Jetpack BuildJetpack(lr::World& world, lr::GameObject& parent) {
  Jetpack j;
  j.baycao = &AddPart(world, parent, "baycao", Vec3(0.0f));
  Shape s;
  // The pack is 0.1 deep and centred at z = -0.05, which puts its front face at z = 0, against the
  // back. The stacked pieces meet end to end: the rockets span y = -0.22 to 0.22, the nose caps
  // start at 0.22 and the nozzles hang from -0.22 to -0.30.
  s.Box({0.36f, 0.36f, 0.1f}, {0.0f, 0.0f, -0.05f}, pal::kMachine)
      .Rod(0.09f, 0.44f, {-0.12f, 0.0f, -0.16f}, pal::kJetpackOrange)
      .Rod(0.09f, 0.44f, {0.12f, 0.0f, -0.16f}, pal::kJetpackOrange)
      .Cone(0.09f, 0.0f, 0.1f, {-0.12f, 0.27f, -0.16f}, pal::kRocketWhite)  // nose caps
      .Cone(0.09f, 0.0f, 0.1f, {0.12f, 0.27f, -0.16f}, pal::kRocketWhite)
      .Cone(0.07f, 0.05f, 0.08f, {-0.12f, -0.26f, -0.16f}, pal::kMachine)  // nozzles
      .Cone(0.07f, 0.05f, 0.08f, {0.12f, -0.26f, -0.16f}, pal::kMachine)
      // Arms from the pack's sides round the waist, each ending in an upright grip.
      .Box({0.05f, 0.05f, 0.5f}, {-0.3f, -0.3f, 0.2f}, pal::kMachine)
      .Box({0.05f, 0.05f, 0.5f}, {0.3f, -0.3f, 0.2f}, pal::kMachine)
      .Box({0.06f, 0.14f, 0.06f}, {-0.3f, -0.25f, 0.45f}, pal::kJetpackOrange)
      .Box({0.06f, 0.14f, 0.06f}, {0.3f, -0.25f, 0.45f}, pal::kJetpackOrange);
  Dress(*j.baycao, s, MakeSolidMaterial());
  lr::GameObject& flame = AddPart(world, *j.baycao, "flame", Vec3(0.0f));
  Shape f;
  // A bottom radius of zero makes the cone point downward. Its wide end, at -0.45 + 0.15 = -0.30,
  // meets the nozzle's lower rim; moving a nozzle means moving its flame too.
  f.Cone(0.0f, 0.07f, 0.3f, {-0.12f, -0.45f, -0.16f}, pal::kFlame, Vec3(0.0f), 6)
      .Cone(0.0f, 0.07f, 0.3f, {0.12f, -0.45f, -0.16f}, pal::kFlame, Vec3(0.0f), 6);
  Dress(flame, f, MakeGlowMaterial());
  // The grip points lie inside the orange grip blocks, 0.05 above their centres, and hang below
  // the pack so that they follow it.
  j.gripL = &AddPart(world, *j.baycao, "gripL", {-0.3f, -0.2f, 0.45f});
  j.gripR = &AddPart(world, *j.baycao, "gripR", {0.3f, -0.2f, 0.45f});
  j.baycao->SetActive(false);
  return j;
}

lr::GameObject& BuildLongFlightJetpack(lr::World& world, lr::GameObject& parent, std::string name) {
  lr::GameObject& pack = AddPart(world, parent, std::move(name), Vec3(0.0f));
  Shape s;
  // As on the other pack, the front face is at z = 0: half of the 0.08 depth cancels the -0.04
  // offset. The fins' inner faces, at 0.23 from the middle, just touch the rockets, whose radius
  // of 0.1 is centred at 0.13.
  s.Box({0.3f, 0.3f, 0.08f}, {0.0f, 0.0f, -0.04f}, pal::kMachine)
      .Rod(0.1f, 0.6f, {-0.13f, 0.02f, -0.17f}, pal::kRocketWhite)
      .Rod(0.1f, 0.6f, {0.13f, 0.02f, -0.17f}, pal::kRocketWhite)
      .Cone(0.1f, 0.0f, 0.16f, {-0.13f, 0.4f, -0.17f}, pal::kMagnetRed)
      .Cone(0.1f, 0.0f, 0.16f, {0.13f, 0.4f, -0.17f}, pal::kMagnetRed)
      .Box({0.02f, 0.16f, 0.14f}, {-0.24f, -0.2f, -0.17f}, pal::kMagnetRed)  // fins
      .Box({0.02f, 0.16f, 0.14f}, {0.24f, -0.2f, -0.17f}, pal::kMagnetRed)
      .Cone(0.08f, 0.06f, 0.08f, {-0.13f, -0.32f, -0.17f}, pal::kMachine)
      .Cone(0.08f, 0.06f, 0.08f, {0.13f, -0.32f, -0.17f}, pal::kMachine);
  Dress(pack, s, MakeSolidMaterial());
  lr::GameObject& flame = AddPart(world, pack, "flame", Vec3(0.0f));
  Shape f;
  // These flames reach from y = -0.85 up to -0.35, which tucks their wide ends 0.01 into the
  // nozzles ending at -0.36.
  f.Cone(0.0f, 0.08f, 0.5f, {-0.13f, -0.6f, -0.17f}, pal::kFlame, Vec3(0.0f), 6)
      .Cone(0.0f, 0.08f, 0.5f, {0.13f, -0.6f, -0.17f}, pal::kFlame, Vec3(0.0f), 6);
  Dress(flame, f, MakeGlowMaterial());
  pack.SetActive(false);
  return pack;
}

lr::GameObject& BuildItemFlash(lr::World& world, lr::GameObject& parent) {
  lr::GameObject& flash = AddPart(world, parent, "itemeffct", Vec3(0.0f));
  Shape s;
  // Each card runs through the centre and so makes two opposite rays: eight cards 22.5 degrees
  // apart cover the half turn and give sixteen tips. Even cards are long and odd ones short, so
  // the lengths alternate around the burst.
  for (int ray = 0; ray < 8; ++ray) {
    const float length = ray % 2 ? 1.0f : 1.6f;
    s.Quad({0.12f, length}, Vec3(0.0f), pal::kFlash, {0.0f, 0.0f, 22.5f * static_cast<float>(ray)});
  }
  // Shape offers no disc, so a builder is used directly and the finished rays are merged into it,
  // leaving one renderer for the whole flash. The quarter turn about x brings the disc into the
  // plane of the cards, and its all-zero second colour adds no light under additive blending.
  lr::MeshBuilder glow;
  glow.Add(*lr::MakeDisc(0.55f, pal::kFlash, lr::Vec4(0.0f), 16), Vec3(0.0f), lr::FromEuler({-90.0f, 0.0f, 0.0f}));
  glow.Add(*s.Build(), Vec3(0.0f));
  flash.AddComponent<lr::MeshRenderer>(glow.Build(), MakeGlowMaterial());
  flash.SetActive(false);
  return flash;
}

lr::GameObject& BuildSprayCan(lr::World& world, lr::GameObject& parent, std::string name, lr::Vec4 colour) {
  lr::GameObject& can = AddPart(world, parent, std::move(name), Vec3(0.0f));
  Shape s;
  // The body spans y = -0.04 to 0.12, so the origin falls in its lower part; the steel neck
  // continues to 0.16 and the nozzle sits on top, shifted slightly toward +z.
  s.Rod(0.045f, 0.16f, {0.0f, 0.04f, 0.0f}, colour)
      .Rod(0.035f, 0.04f, {0.0f, 0.14f, 0.0f}, pal::kSteel)
      .Box({0.02f, 0.02f, 0.03f}, {0.0f, 0.17f, 0.01f}, pal::kInk);
  Dress(can, s, MakeSolidMaterial());
  return can;
}

}  // namespace scenes::models
