/*
 * Builds the road's ground, scenery and tutorial obstacles. The look functions put boxes, rods and
 * balls into a Shape in the root's own space, with x = 0 in the middle of the track, and the Build
 * functions dress a root object with the finished mesh and add unseen box colliders. What is drawn
 * and what is solid are separate, so moving a drawn platform or tunnel wall moves no collider.
 * Looks held in function statics are built on the first call and shared by later ones.
 * BuildHowToPlay differs: it places obstacle templates, which must be registered before it runs.
 */
#include "scenes/track/segments.h"

#include <cstdint>

#include "scenes/track/obstacles.h"
#include "scenes/track/track_kit.h"

namespace scenes::track {

using namespace lr;

namespace {

constexpr float kGravelWidth = 16.0f;  // the solid ground under the three tracks and their shoulders

// Repeatable scatter for the scenery: the same segment looks the same every time.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  // Steps a linear congruential generator, whose overflow wraps harmlessly because the state is
  // unsigned. The low 8 bits are dropped as the least random, and the remaining 24 fit a float
  // exactly, so dividing by 2^24 gives a fraction from 0 to just under 1. Next(6, 10) with a
  // fraction of 0.5 returns 8.
  float Next(float low, float high) {
    state_ = state_ * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
  }

 private:
  std::uint32_t state_;
};

// Gravel, three beds of ballast, rails on sleepers every 2 units, grass beyond.
void AddRoad(Shape& s, float from, float length) {
  // Boxes are placed by their centres, so a strip covering the whole stretch is centred half a
  // length past `from`.
  const float mid = from + length * 0.5f;
  // The layers end at slightly different heights so that no two top faces share a plane and
  // flicker: relative to kGroundTop, grass ends at -0.05, gravel at -0.01, ballast at +0.01,
  // sleepers at +0.07 and rails at +0.17.
  s.Box({0.0f, kGroundTop - 0.06f, mid}, {kGravelWidth, 0.1f, length}, paint::kGravel);
  for (const float side : {-1.0f, 1.0f})
    s.Box({side * (kGravelWidth * 0.5f + 30.0f), kGroundTop - 0.1f, mid}, {60.0f, 0.1f, length}, paint::kGrass);
  for (const float lane : kLaneCentres) {
    s.Box({lane, kGroundTop - 0.02f, mid}, {2.6f, 0.06f, length}, paint::kBallast);
    for (const float side : {-0.72f, 0.72f}) s.Box({lane + side, kGroundTop + 0.1f, mid}, {0.1f, 0.14f, length}, paint::kRail);
    // Starting half a spacing in keeps the rhythm across a seam: an 80-long road has its last
    // sleeper at 79 and the next road its first at 81. The fence posts and lamps below start half
    // a spacing in for the same reason.
    for (float z = from + 1.0f; z < from + length; z += 2.0f)
      s.Box({lane, kGroundTop + 0.03f, z}, {2.1f, 0.08f, 0.35f}, paint::kSleeper);
  }
}

// Fences along the shoulders with a post every 4 units; lamps every 20.
void AddFencesAndLamps(Shape& s, float from, float length) {
  const float mid = from + length * 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * 7.2f;
    for (float z = from + 2.0f; z < from + length; z += 4.0f) s.Box({x, 0.4f, z}, {0.12f, 1.1f, 0.12f}, paint::kWhite);
    s.Box({x, 0.75f, mid}, {0.06f, 0.08f, length}, paint::kWhite);
    s.Box({x, 0.35f, mid}, {0.06f, 0.08f, length}, paint::kWhite);
    for (float z = from + 10.0f; z < from + length; z += 20.0f) {
      // The pole stands outside the track at 5.8, and the arm reaches inward from there to 4.6,
      // carrying the lamp near its tip at 4.7.
      s.Rod({side * 5.8f, 2.6f, z}, 0.08f, 5.6f, paint::kDarkMetal);
      s.Box({side * 5.2f, 5.4f, z}, {1.2f, 0.1f, 0.1f}, paint::kDarkMetal);
      s.Box({side * 4.7f, 5.3f, z}, {0.4f, 0.12f, 0.25f}, paint::kLamp);
    }
  }
}

// Walks along each side, drawing a size, a setback and a gap for one house after another. One
// Scatter serves both sides, so they differ, and adding or reordering a draw changes the houses
// that follow. Different seeds keep two segments from getting the same street.
void AddHouses(Shape& s, float from, float length, std::uint32_t seed, Vec4 wall, Vec4 roof) {
  Scatter r(seed);
  for (const float side : {-1.0f, 1.0f}) {
    // The step is at the bottom of the loop because it depends on the width drawn for this house.
    for (float z = from + 2.0f; z < from + length - 6.0f;) {
      const float w = r.Next(6.0f, 10.0f);
      const float d = r.Next(5.0f, 8.0f);
      const float h = r.Next(3.5f, 8.0f);
      // Half the depth is added to the centre, so the face towards the track stays at least 10
      // out, clear of the fence at 7.2 and the gravel's edge at 8.
      const float x = side * (10.0f + d * 0.5f + r.Next(0.0f, 3.0f));
      const float shade = r.Next(0.85f, 1.1f);
      s.Box({x, h * 0.5f - 0.2f, z + w * 0.5f}, {d, h, w}, Vec4(Vec3(wall) * shade, 1.0f));
      s.Box({x, h - 0.1f, z + w * 0.5f}, {d + 0.4f, 0.4f, w + 0.4f}, roof);
      // Windows go on the face towards the track, 0.01 proud of it so that they are not buried in
      // the wall. They start 1.5 in and stop 1 short of the far corner: a house 6 wide gets two,
      // at 1.5 and 3.5.
      for (float wz = z + 1.5f; wz < z + w - 1.0f; wz += 2.0f)
        s.Box({x - side * (d * 0.5f + 0.01f), h * 0.6f, wz}, {0.02f, 1.0f, 0.9f}, paint::kWindow);
      z += w + r.Next(1.0f, 5.0f);
    }
  }
}

void AddTrees(Shape& s, float from, float length, std::uint32_t seed) {
  Scatter r(seed);
  for (const float side : {-1.0f, 1.0f}) {
    // The random first offset keeps the two sides from starting level with each other.
    for (float z = from + r.Next(0.0f, 4.0f); z < from + length; z += r.Next(4.0f, 9.0f)) {
      const float x = side * r.Next(9.0f, 20.0f);
      const float h = r.Next(2.0f, 4.0f);
      s.Rod({x, h * 0.5f - 0.2f, z}, 0.18f, h, paint::kSleeper);
      // The crown's smallest radius is 1.1, so it reaches down to at least h - 0.5, below the
      // trunk's top at h - 0.2, and never floats above it.
      s.Ball({x, h + 0.6f, z}, r.Next(1.1f, 1.8f), {0.25f, r.Next(0.45f, 0.6f), 0.22f, 1.0f});
    }
  }
}

// The solid road of a segment from `from` over `length`: the ground, and unseen walls just
// beyond the outer lanes, high enough for the roofs, where a runner held at the edge of the
// track stops, so that a change outward from an outer lane ends back on it.
void AddSolidRoad(GameObject& root, float from, float length) {
  // The box is 1 high and centred 0.5 below kGroundTop, so its top lies exactly on kGroundTop.
  SolidBox(root, "wall", {0.0f, kGroundTop - 0.5f, from + length * 0.5f}, {kGravelWidth, 1.0f, length});
  for (const float side : {-1.0f, 1.0f}) {
    // Each wall is 1 thick, which puts its inner face at 3.9 from the middle, and it spans y from
    // -0.5 to 5.5.
    GameObject& wall = SolidBox(root, "Untagged", {side * 4.4f, 2.5f, from + length * 0.5f}, {1.0f, 6.0f, length});
    // SolidBox names a part after its tag, so the name is set afterwards to tell these from other
    // untagged parts.
    wall.SetName("sidewall");
  }
}

// Shared by the 80-long segments. The colliders are placed in the root's own space, so moving the
// root later carries them along with the mesh.
GameObject& SegmentRoot(World& world, const char* name, float z, bool shown, const MeshHandle& look, float length) {
  GameObject& root = world.CreateObject(name);
  root.transform().SetPosition({0.0f, 0.0f, z});
  Dress(root, look);
  AddSolidRoad(root, 0.0f, length);
  root.SetActive(shown);
  return root;
}

MeshHandle TownLook() {
  Shape s;
  AddRoad(s, 0.0f, kSegmentLength);
  AddFencesAndLamps(s, 0.0f, kSegmentLength);
  AddHouses(s, 0.0f, kSegmentLength, 11u, {0.86f, 0.78f, 0.62f, 1.0f}, {0.62f, 0.25f, 0.2f, 1.0f});
  return s.Build();
}

MeshHandle StationLook() {
  Shape s;
  AddRoad(s, 0.0f, kSegmentLength);
  for (const float side : {-1.0f, 1.0f}) {
    // The platform's top is at 0.85: the yellow edge strip lies on it, and the columns run from
    // there to 4.15, just into the roof's underside. Raising the platform means changing all
    // three. The fences and lamps are left out here, as their places at 5.8 and 7.2 are taken up
    // by platform and roof.
    s.Box({side * 5.6f, 0.35f, 40.0f}, {2.6f, 1.0f, 60.0f}, paint::kConcrete);
    s.Box({side * 4.35f, 0.86f, 40.0f}, {0.1f, 0.02f, 60.0f}, paint::kWarnYellow);
    for (float z = 14.0f; z <= 66.0f; z += 8.0f) s.Rod({side * 6.4f, 2.5f, z}, 0.1f, 3.3f, paint::kDarkMetal);
    s.Box({side * 5.8f, 4.2f, 40.0f}, {3.2f, 0.15f, 56.0f}, {0.35f, 0.45f, 0.55f, 1.0f});
    s.Box({side * 6.8f, 2.0f, 40.0f}, {0.2f, 2.2f, 2.5f}, paint::kWindow);
  }
  AddHouses(s, 0.0f, kSegmentLength, 23u, {0.7f, 0.72f, 0.78f, 1.0f}, {0.3f, 0.32f, 0.38f, 1.0f});
  return s.Build();
}

MeshHandle WorksLook() {
  Shape s;
  AddRoad(s, 0.0f, kSegmentLength);
  AddFencesAndLamps(s, 0.0f, kSegmentLength);
  Scatter r(37u);
  for (const float side : {-1.0f, 1.0f}) {
    s.Box({side * 16.0f, 3.0f, 22.0f}, {10.0f, 6.4f, 30.0f}, {0.55f, 0.58f, 0.62f, 1.0f});
    s.Box({side * 16.0f, 6.3f, 22.0f}, {10.4f, 0.3f, 30.4f}, {0.35f, 0.4f, 0.48f, 1.0f});
    // Tanks stand at 44, 53, 62 and 71, beyond the hall, which ends at 37. With a centre at least
    // 11 out and a radius of at most 2.4, a tank stays 8.6 or more from the middle.
    for (float z = 44.0f; z < 78.0f; z += 9.0f) {
      const float h = r.Next(4.0f, 7.0f);
      s.Rod({side * r.Next(11.0f, 15.0f), h * 0.5f - 0.2f, z}, r.Next(1.6f, 2.4f), h, {0.8f, 0.78f, 0.72f, 1.0f});
    }
    s.Rod({side * 22.0f, 7.0f, 60.0f}, 0.6f, 14.0f, {0.6f, 0.3f, 0.25f, 1.0f});
  }
  return s.Build();
}

MeshHandle CuttingLook() {
  Shape s;
  AddRoad(s, 0.0f, kSegmentLength);
  for (const float side : {-1.0f, 1.0f}) {
    // The centre of 40 is half of kSegmentLength written out, so a new segment length needs new
    // centres here and in the grass below.
    s.Box({side * 8.6f, 2.0f, 40.0f}, {1.2f, 4.4f, kSegmentLength}, {0.6f, 0.58f, 0.55f, 1.0f});
    // The ribs reach in to 7.955, slightly proud of the wall's face at 8.0, so they show against
    // it.
    for (float z = 4.0f; z < kSegmentLength; z += 8.0f)
      s.Box({side * 7.98f, 2.0f, z}, {0.05f, 4.2f, 0.3f}, {0.48f, 0.46f, 0.44f, 1.0f});
    s.Box({side * 14.0f, 4.0f, 40.0f}, {10.0f, 0.4f, kSegmentLength}, paint::kGrass);
  }
  AddTrees(s, 0.0f, kSegmentLength, 41u);
  return s.Build();
}

MeshHandle FieldsLook(float length, std::uint32_t seed) {
  Shape s;
  AddRoad(s, 0.0f, length);
  AddFencesAndLamps(s, 0.0f, length);
  AddTrees(s, 0.0f, length, seed);
  return s.Build();
}

// The tunnel runs from 12 to 72; its lamps line the walls.
MeshHandle TunnelLook() {
  Shape s;
  AddRoad(s, 0.0f, kSegmentLength);
  const Vec4 stone{0.5f, 0.48f, 0.46f, 1.0f};
  for (const float side : {-1.0f, 1.0f}) {
    // The stone's inner face is at 4.5, outside the solid side walls at 3.9, so the runner is
    // stopped before reaching what is drawn. The walls end at 6.8, where the roof slab begins.
    s.Box({side * 5.0f, 3.3f, 42.0f}, {1.0f, 7.0f, 60.0f}, stone);
    for (const float z : {12.0f, 72.0f}) s.Box({side * 9.0f, 5.0f, z}, {8.0f, 10.4f, 1.2f}, stone);
  }
  s.Box({0.0f, 7.2f, 42.0f}, {11.0f, 0.8f, 60.0f}, stone);
  for (const float z : {12.0f, 72.0f}) s.Box({0.0f, 8.7f, z}, {10.0f, 2.6f, 1.2f}, stone);
  // The stripe sits just in front of the entrance, whose face is at 12 - 0.6 = 11.4.
  s.Box({0.0f, 7.5f, 11.3f}, {9.0f, 0.3f, 0.1f}, paint::kWarnYellow);
  return s.Build();
}

// Kept apart from the tunnel's mesh because the lamps are drawn with the unlit material and the
// stone with the lit one. The lamps' backs touch the walls' inner faces at 4.5.
MeshHandle TunnelLampsLook() {
  Shape s;
  for (const float side : {-1.0f, 1.0f})
    for (float z = 16.0f; z < 72.0f; z += 8.0f) s.Box({side * 4.45f, 4.5f, z}, {0.1f, 0.25f, 1.2f}, paint::kLamp);
  return s.Build();
}

// A cliff by the tunnel's mouth with falling water: three ways it can look.
MeshHandle WaterfallLook(int variant) {
  Shape s;
  const Vec4 rock{0.46f, 0.42f, 0.38f, 1.0f};
  // The rock's front is at z = 3.5 and the sheet of water lies against it. The sheet runs from the
  // pool's surface at 0.2 up to the rock's top: for a height of 12, from 0.2 to 11.8.
  const auto fall = [&](float x, float width, float height) {
    s.Box({x, height * 0.5f - 0.2f, 6.0f}, {width + 3.0f, height, 5.0f}, rock);
    s.Box({x, height * 0.5f, 3.45f}, {width, height - 0.4f, 0.1f}, paint::kWater);
    s.Box({x, 0.1f, 2.0f}, {width + 2.0f, 0.2f, 3.0f}, paint::kWater);
  };
  // The variants stand left, right and on both sides. A number outside 0 to 2 gives an empty mesh.
  if (variant == 0) fall(-13.0f, 2.0f, 12.0f);
  if (variant == 1) fall(14.0f, 5.0f, 9.0f);
  if (variant == 2) {
    fall(-12.0f, 2.5f, 10.0f);
    fall(12.0f, 2.5f, 10.0f);
  }
  return s.Build();
}

MeshHandle StartAreaLook() {
  Shape s;
  // Unlike the other looks, this one lies behind its root, from -80 to 0, and so ends where the
  // road ahead begins.
  AddRoad(s, -80.0f, 80.0f);
  AddFencesAndLamps(s, -80.0f, 80.0f);
  for (const float side : {-1.0f, 1.0f}) s.Box({side * 5.6f, 0.35f, -30.0f}, {2.6f, 1.0f, 50.0f}, paint::kConcrete);
  s.Box({-14.0f, 3.0f, -28.0f}, {9.0f, 6.4f, 24.0f}, {0.85f, 0.8f, 0.7f, 1.0f});
  s.Box({-14.0f, 6.5f, -28.0f}, {10.0f, 0.8f, 25.0f}, {0.55f, 0.22f, 0.18f, 1.0f});
  s.Box({-9.45f, 2.2f, -28.0f}, {0.05f, 2.4f, 16.0f}, paint::kWindow);
  for (const float lane : kLaneCentres) {  // buffer stops at the end of the line
    s.Box({lane, 0.5f, -76.0f}, {2.4f, 1.2f, 0.6f}, paint::kWarnRed);
    s.Box({lane, 0.5f, -76.32f}, {1.6f, 0.3f, 0.02f}, paint::kWhite);
  }
  AddTrees(s, -80.0f, 80.0f, 53u);
  return s.Build();
}

}  // namespace

void RegisterSegmentTemplates(World& world) {
  const MeshHandle look = FieldsLook(kPieceLength, 61u);
  // The handle is captured by value because the builder runs after this function has returned.
  // Pieces made by it share the one mesh.
  world.RegisterTemplate(kPieceTemplate, [look](GameObject& root) {
    Dress(root, look);
    AddSolidRoad(root, 0.0f, kPieceLength);
  });
}

GameObject& BuildMap1(World& world, float z, bool shown) {
  static const MeshHandle look = TownLook();
  return SegmentRoot(world, "Map1", z, shown, look, kSegmentLength);
}

GameObject& BuildMap2(World& world, float z, bool shown) {
  static const MeshHandle look = StationLook();
  return SegmentRoot(world, "Map2", z, shown, look, kSegmentLength);
}

GameObject& BuildMap5(World& world, float z, bool shown) {
  static const MeshHandle look = WorksLook();
  return SegmentRoot(world, "Map5", z, shown, look, kSegmentLength);
}

GameObject& BuildMap6hamcho(World& world, float z, bool shown) {
  static const MeshHandle look = CuttingLook();
  return SegmentRoot(world, "Map6hamcho", z, shown, look, kSegmentLength);
}

GameObject& BuildMap4(World& world, float z, bool shown) {
  static const MeshHandle look = TunnelLook();
  static const MeshHandle lamps = TunnelLampsLook();
  GameObject& root = SegmentRoot(world, "map4", z, shown, look, kSegmentLength);
  GameObject& light = world.CreateObject("tunnellamps", &root);
  Dress(light, lamps, Glowing());
  // The zone covers z from 12 to 76, the whole tunnel and 4 beyond its exit.
  TriggerBox(root, "backmap", {0.0f, 2.5f, 44.0f}, {8.0f, 6.0f, 64.0f});
  // BuildTrack looks these children up by name, so a rename must be made there too. The order
  // matches the variant numbers of WaterfallLook.
  const char* names[] = {"tha1", "th2", "th3"};
  for (int i = 0; i < 3; ++i) {
    GameObject& variant = world.CreateObject(names[i], &root);
    Dress(variant, WaterfallLook(i));
  }
  return root;
}

GameObject& BuildStartArea(World& world) {
  static const MeshHandle look = StartAreaLook();
  GameObject& root = world.CreateObject("mainmap");
  Dress(root, look);
  AddSolidRoad(root, -80.0f, 80.0f);
  return root;
}

// The first 80 units of a first run: cars in the centre and left lanes (move right), then one
// on the right (move back), a row of hurdles (jump) and a row of tall boards (roll).
GameObject& BuildHowToPlay(World& world) {
  GameObject& root = world.CreateObject("maphd");
  // `lane` is an index into kLaneCentres, 0 to 2, not a position. `kind` is a template name, and
  // `y` is the height at which the template's origin is placed.
  struct Spot {
    const char* kind;
    int lane;
    float z;
    float y;
  };
  const Spot spots[] = {
      {kCarLook1, 0, 22.0f, 1.6f}, {kCarLook1, 1, 22.0f, 1.6f}, {kCarLook2, 0, 30.0f, 1.6f}, {kCarLook2, 1, 30.0f, 1.6f},
      {kCarLook1, 2, 42.0f, 1.6f}, {kCarLook1, 2, 50.0f, 1.6f},
      {kSmallBarrierTemplate, 0, 62.0f, 0.5f}, {kSmallBarrierTemplate, 1, 62.0f, 0.5f}, {kSmallBarrierTemplate, 2, 62.0f, 0.5f},
      {kBiggerBarrierTemplate, 0, 78.0f, 2.0f}, {kBiggerBarrierTemplate, 1, 78.0f, 2.0f}, {kBiggerBarrierTemplate, 2, 78.0f, 2.0f},
  };
  for (const Spot& spot : spots)
    world.Instantiate(world.FindTemplate(spot.kind), {kLaneCentres[spot.lane], spot.y, spot.z}, kIdentityRotation, &root);
  // Hidden only after the obstacles are under it, so they are switched off together. The root has
  // no ground or mesh of its own.
  root.SetActive(false);
  return root;
}

}  // namespace scenes::track
