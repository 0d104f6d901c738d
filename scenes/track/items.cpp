/*
 * Builds the meshes of the eight pickups once, then registers a template for each that dresses new
 * objects in them. RegisterItemTemplates pairs looks with kItemKinds by index and stores each pair
 * in a closure. When the world runs that closure on a root object, BuildItem gives it the tag, the
 * trigger, two nested children and Intheitem. Registration has to come before anything is created
 * under these template names.
 */
#include "scenes/track/items.h"

#include <iterator>
#include <string_view>

#include "platform/physics.h"
#include "scenes/track/track_kit.h"
#include "track/Intheitem.h"

namespace scenes::track {

using namespace lr;

namespace {

// Looks are built upright around the item's centre, about a unit tall, facing -z (the runner).

MeshHandle SneakersLook() {
  Shape s;
  s.Box({0.0f, -0.32f, 0.05f}, {0.5f, 0.14f, 1.0f}, paint::kWhite);               // sole
  s.Box({0.0f, -0.05f, 0.18f}, {0.46f, 0.42f, 0.62f}, paint::kWarnRed);          // upper
  s.Ball({0.0f, -0.14f, -0.28f}, 0.24f, paint::kWarnRed);                         // toe
  s.Box({0.0f, 0.22f, 0.3f}, {0.4f, 0.22f, 0.32f}, paint::kWhite);                // collar
  // The laces step down and forward to the toe: y 0.06, -0.02, -0.1 at z -0.05, -0.15, -0.25. At
  // 0.48 wide against the upper's 0.46, their ends show 0.01 on either side.
  for (int i = 0; i < 3; ++i) s.Box({0.0f, 0.06f - 0.08f * static_cast<float>(i), -0.05f - 0.1f * static_cast<float>(i)},
                                    {0.48f, 0.03f, 0.05f}, paint::kWarnYellow);   // laces
  for (const float side : {-1.0f, 1.0f})                                          // wings
    for (int i = 0; i < 3; ++i)
      s.Box({side * (0.3f + 0.04f * static_cast<float>(i)), 0.1f + 0.08f * static_cast<float>(i), 0.3f + 0.1f * static_cast<float>(i)},
            {0.04f, 0.08f, 0.42f - 0.1f * static_cast<float>(i)}, paint::kWhite, {-20.0f, 0.0f, 0.0f});
  return s.Build();
}

MeshHandle DoubleCoinsLook() {
  Shape s;
  // Rods stand along y, so the 90 degree turn points the disc's flat face at the runner. The coins
  // reach 0.22 + 0.34 = 0.56 sideways, which leaves 0.06 of purple rim.
  s.Rod({0.0f, 0.0f, 0.06f}, 0.62f, 0.06f, {0.55f, 0.2f, 0.75f, 1.0f}, {90.0f, 0.0f, 0.0f});
  for (const float x : {-0.22f, 0.22f}) {
    s.Rod({x, 0.0f, 0.0f}, 0.34f, 0.1f, paint::kGold, {90.0f, 0.0f, 0.0f});
    // As thick as the coin but 0.02 nearer the runner: its face lies at z -0.07, ahead of the
    // coin's -0.05, or it would be hidden inside.
    s.Rod({x, 0.0f, -0.02f}, 0.22f, 0.1f, {1.0f, 0.9f, 0.45f, 1.0f}, {90.0f, 0.0f, 0.0f});
  }
  return s.Build();
}

MeshHandle MagnetLook() {
  Shape s;
  const Vec4 red{0.85f, 0.12f, 0.12f, 1.0f};
  const Vec4 silver{0.82f, 0.84f, 0.88f, 1.0f};
  for (const float x : {-0.3f, 0.3f}) {
    s.Box({x, 0.05f, 0.0f}, {0.22f, 0.6f, 0.22f}, red);
    s.Box({x, 0.45f, 0.0f}, {0.23f, 0.2f, 0.23f}, silver);
  }
  // Arm centres 0.6 apart plus one arm's width of 0.22 give 0.82, flush with the arms' outer
  // sides.
  s.Box({0.0f, -0.3f, 0.0f}, {0.82f, 0.22f, 0.22f}, red);
  s.Rod({0.0f, -0.3f, 0.0f}, 0.2f, 0.22f, red, {90.0f, 0.0f, 0.0f});
  return s.Build();
}

MeshHandle JetpackLook() {
  Shape s;
  const Vec4 green{0.2f, 0.65f, 0.3f, 1.0f};
  s.Box({0.0f, 0.05f, 0.16f}, {0.6f, 0.7f, 0.1f}, paint::kDarkMetal);  // back plate
  for (const float x : {-0.2f, 0.2f}) {
    s.Rod({x, 0.05f, 0.0f}, 0.17f, 0.75f, green);
    s.Ball({x, 0.43f, 0.0f}, 0.17f, green);
    s.Rod({x, -0.38f, 0.0f}, 0.1f, 0.12f, paint::kDarkMetal);
    s.Ball({x, -0.52f, 0.0f}, 0.12f, {1.0f, 0.55f, 0.1f, 1.0f});       // flame
  }
  return s.Build();
}

MeshHandle LongJetpackLook() {
  Shape s;
  const Vec4 blue{0.18f, 0.42f, 0.9f, 1.0f};
  s.Rod({0.0f, 0.0f, 0.0f}, 0.24f, 1.0f, blue);
  s.Ball({0.0f, 0.5f, 0.0f}, 0.24f, paint::kWarnRed);                   // nose
  // Centred just beyond the hull's radius of 0.24, so the pane is not buried in the body.
  s.Box({0.0f, 0.1f, -0.25f}, {0.2f, 0.2f, 0.02f}, paint::kWindow);     // porthole
  for (const float x : {-0.3f, 0.3f}) s.Box({x, -0.35f, 0.0f}, {0.16f, 0.35f, 0.06f}, paint::kWarnRed);  // fins
  s.Box({0.0f, -0.35f, 0.3f}, {0.06f, 0.35f, 0.16f}, paint::kWarnRed);
  s.Ball({0.0f, -0.62f, 0.0f}, 0.17f, {1.0f, 0.55f, 0.1f, 1.0f});      // flame
  s.Ball({0.0f, -0.8f, 0.0f}, 0.1f, paint::kWarnYellow);
  return s.Build();
}

MeshHandle BoardLook() {
  Shape s;
  const Vec3 tilt{-65.0f, 0.0f, 0.0f};  // stood up toward the runner
  const Vec4 pink{0.95f, 0.35f, 0.6f, 1.0f};
  s.Box(Vec3(0.0f), {0.55f, 0.08f, 1.3f}, pink, tilt);
  // Moved toward the runner, and thicker than the board, so that the stripe stands out from the
  // face she sees.
  s.Box({0.0f, 0.0f, -0.03f}, {0.12f, 0.09f, 1.25f}, {0.2f, 0.7f, 0.95f, 1.0f}, tilt);
  for (const float along : {-0.45f, 0.45f})
    for (const float x : {-0.2f, 0.2f})
      s.Ball({x, along * 0.906f + 0.07f, -along * 0.423f + 0.03f}, 0.07f, paint::kDarkMetal);
  return s.Build();
}

MeshHandle KeyLook() {
  Shape s;
  const Vec4 sky{0.35f, 0.75f, 1.0f, 1.0f};
  s.Rod({0.0f, 0.3f, 0.0f}, 0.26f, 0.1f, sky, {90.0f, 0.0f, 0.0f});                 // bow
  // No hole is cut: a white disc whose front stands 0.02 ahead of the bow's passes for one.
  s.Rod({0.0f, 0.3f, -0.01f}, 0.12f, 0.12f, paint::kWhite, {90.0f, 0.0f, 0.0f});    // its hole
  s.Box({0.0f, -0.15f, 0.0f}, {0.1f, 0.7f, 0.1f}, sky);                            // shaft
  for (const float y : {-0.4f, -0.25f}) s.Box({0.12f, y, 0.0f}, {0.16f, 0.08f, 0.1f}, sky);  // teeth
  return s.Build();
}

MeshHandle BoxLook() {
  Shape s;
  const Vec4 purple{0.5f, 0.2f, 0.75f, 1.0f};
  s.Box({0.0f, -0.05f, 0.0f}, {0.75f, 0.75f, 0.75f}, purple);
  // Both ribbons are 0.02 larger than the box, so they show 0.01 above each face they cross.
  s.Box({0.0f, -0.05f, 0.0f}, {0.77f, 0.77f, 0.16f}, paint::kWarnYellow);
  s.Box({0.0f, -0.05f, 0.0f}, {0.16f, 0.77f, 0.77f}, paint::kWarnYellow);
  for (const float x : {-0.13f, 0.13f}) s.Ball({x, 0.4f, 0.0f}, 0.11f, paint::kWarnYellow);  // bow
  return s.Build();
}

// The turning part spins about its own z, so it is turned to stand that axis upright; the
// look under it is turned back.
void BuildItem(GameObject& root, const char* tag, const MeshHandle& look, bool turnsFromStart) {
  root.SetTag(tag);
  root.AddComponent<SphereCollider>(Vec3(0.0f), kItemRadius).SetTrigger(true);
  GameObject& turning = root.world().CreateObject("conitem", &root);
  turning.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  GameObject& shown = root.world().CreateObject("look", &turning);
  shown.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  // The mesh goes on the inner child, so turning the outer one leaves the look upright and only
  // changes its heading.
  Dress(shown, look);
  root.AddComponent<Intheitem>().SetEnabled(turnsFromStart);
}

}  // namespace

void RegisterItemTemplates(World& world) {
  const MeshHandle looks[] = {SneakersLook(), DoubleCoinsLook(), MagnetLook(), JetpackLook(),
                              LongJetpackLook(), BoardLook(),    KeyLook(),    BoxLook()};
  // Checks the count only. The order of the looks must be kept in step with kItemKinds by hand, or
  // an item would wear another's mesh.
  static_assert(std::size(looks) == std::size(kItemKinds));
  for (std::size_t i = 0; i < std::size(kItemKinds); ++i) {
    const ItemKind kind = kItemKinds[i];
    // The string_view makes this compare characters; two plain const char pointers would compare
    // addresses.
    const bool turnsFromStart = std::string_view(kind.tag) == "x2coin";
    // Captured by value, since the locals are gone once this function returns. For i = 1 the
    // closure holds "makeitemx2coin", the coins' look and true.
    world.RegisterTemplate(kind.templateName, [kind, look = looks[i], turnsFromStart](GameObject& root) {
      BuildItem(root, kind.tag, look, turnsFromStart);
    });
  }
}

}  // namespace scenes::track
