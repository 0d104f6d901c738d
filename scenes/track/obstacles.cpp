#include "scenes/track/obstacles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "scenes/track/track_kit.h"
#include "track/Cotdien.h"
#include "track/Shipmuving.h"
#include "track/patterns.h"

namespace scenes::track {

using namespace lr;

namespace {

// ---- Trains ----------------------------------------------------------------------------------
// A train is laid out around its position: `ground` and `roof` are the local heights of the
// road and of the roof top. Its deadly front and its sides stop 0.3 below the roof plate, so
// that a runner on the roofs never touches the front of the next car.

constexpr float kHalf = kTrainLength * 0.5f;
constexpr float kSideTopBelowRoof = 0.335f;

struct TrainColours {
  Vec4 body, stripe, roof;
};

Shape TrainBody(float ground, float roof, const TrainColours& c) {
  Shape s;
  const float bodyBottom = ground + 0.35f;
  for (const float z : {-2.6f, 2.6f}) s.Box({0.0f, ground + 0.2f, z}, {1.8f, 0.4f, 1.7f}, paint::kDarkMetal);
  for (const float z : {-3.2f, -2.0f, 2.0f, 3.2f})
    s.Rod({0.0f, ground + 0.32f, z}, 0.3f, 1.9f, paint::kDarkMetal, {0.0f, 0.0f, 90.0f});
  s.Box({0.0f, (bodyBottom + roof - 0.1f) * 0.5f, 0.0f}, {2.2f, roof - 0.1f - bodyBottom, kTrainLength - 0.2f}, c.body);
  s.Box({0.0f, roof - 0.05f, 0.0f}, {2.25f, 0.1f, kTrainLength}, c.roof);
  const float windows = roof - 1.0f;
  for (const float side : {-1.0f, 1.0f}) {
    s.Box({side * 1.105f, windows, 0.0f}, {0.02f, 0.7f, kTrainLength - 1.4f}, paint::kWindow);
    s.Box({side * 1.106f, bodyBottom + 0.6f, 0.0f}, {0.02f, 0.3f, kTrainLength - 0.2f}, c.stripe);
  }
  return s;
}

void TrainColliders(GameObject& root, float ground, float roof, const char* front, const char* side,
                    const char* top) {
  const float sideTop = roof - kSideTopBelowRoof;
  const float mid = (ground + sideTop) * 0.5f;
  const float height = sideTop - ground;
  if (front) SolidBox(root, front, {0.0f, mid, -kHalf + 0.2f}, {2.2f, height, 0.4f});
  for (const float x : {-1.075f, 1.075f}) SolidBox(root, side, {x, mid, 0.2f}, {0.15f, height, kTrainLength - 0.4f});
  SolidBox(root, "taucat", {0.0f, mid, kHalf - 0.15f}, {2.0f, height, 0.3f});
  SolidBox(root, top, {0.0f, roof - 0.15f, 0.0f}, {2.3f, 0.3f, kTrainLength});
}

// The stationary car: a closed front with a red band low across it.
MeshHandle CarMesh(const TrainColours& colours) {
  const float ground = kGroundTop - 1.6f;
  const float roof = kRoofTop - 1.6f;
  Shape s = TrainBody(ground, roof, colours);
  s.Box({0.0f, roof - 1.0f, -kHalf + 0.09f}, {1.5f, 0.7f, 0.02f}, paint::kWindow);
  s.Box({0.0f, ground + 0.95f, -kHalf + 0.09f}, {2.2f, 0.35f, 0.02f}, paint::kWarnRed);
  return s.Build();
}

void BuildCar(GameObject& root, const MeshHandle& mesh) {
  root.SetFadesInFront(true);  // the runner dropping from its roof in front of it, the camera still behind
  Dress(root, mesh);
  TrainColliders(root, kGroundTop - 1.6f, kRoofTop - 1.6f, "die", "ship", "mai");
}

// The moving train: a locomotive front with a wide windscreen and two headlights.
MeshHandle MovingMesh() {
  const float ground = kGroundTop - 1.6f;
  const float roof = kRoofTop - 1.6f;
  Shape s = TrainBody(ground, roof, {{0.95f, 0.72f, 0.15f, 1.0f}, paint::kDarkMetal, {0.35f, 0.35f, 0.38f, 1.0f}});
  s.Box({0.0f, roof - 0.9f, -kHalf + 0.09f}, {2.0f, 0.9f, 0.02f}, paint::kWindow);
  s.Box({0.0f, ground + 0.55f, -kHalf + 0.2f}, {2.3f, 0.3f, 0.4f}, paint::kDarkMetal);
  for (int i = 0; i < 5; ++i)
    s.Box({-0.8f + 0.4f * static_cast<float>(i), ground + 1.1f, -kHalf + 0.09f}, {0.2f, 0.5f, 0.02f},
          i % 2 ? paint::kDarkMetal : paint::kWarnYellow);
  return s.Build();
}

MeshHandle HeadlightsMesh() {
  const float ground = kGroundTop - 1.6f;
  Shape s;
  for (const float x : {-0.7f, 0.7f}) s.Ball({x, ground + 1.7f, -kHalf + 0.05f}, 0.16f, paint::kLamp);
  return s.Build();
}

void BuildMoving(GameObject& root, const MeshHandle& body, const MeshHandle& lights) {
  root.SetFadesInFront(true);
  Dress(root, body);
  GameObject& lamps = root.world().CreateObject("headlights", &root);
  Dress(lamps, lights, Glowing());
  TrainColliders(root, kGroundTop - 1.6f, kRoofTop - 1.6f, "die", "ship", "headship");
  root.AddComponent<Shipmuving>();
}

// The low train: a flat wagon at roof height with a ramp reaching 8 units back to the road.
// Under the ramp, blocks close the space so a runner coming from the side meets a side.
constexpr float kLowY = 0.6f;

float RampAngle() { return std::atan2(kRoofTop - kGroundTop, kRampLength) * 180.0f / std::numbers::pi_v<float>; }

Vec3 RampCentre(float ground, float roof) {
  const float a = RampAngle() * std::numbers::pi_v<float> / 180.0f;
  return {0.0f, (ground + roof) * 0.5f - 0.15f * std::cos(a), -kHalf - kRampLength * 0.5f + 0.15f * std::sin(a)};
}

float RampSurfaceAt(float z, float ground, float roof) {
  return ground + (z + kHalf + kRampLength) * (roof - ground) / kRampLength;
}

MeshHandle LowTrainMesh() {
  const float ground = kGroundTop - kLowY;
  const float roof = kRoofTop - kLowY;
  Shape s = TrainBody(ground, roof, {{0.22f, 0.55f, 0.36f, 1.0f}, paint::kWhite, {0.3f, 0.42f, 0.3f, 1.0f}});
  const float length = std::hypot(kRampLength, roof - ground);
  const Vec3 tilt{-RampAngle(), 0.0f, 0.0f};
  const Vec3 centre = RampCentre(ground, roof);
  s.Box(centre, {2.2f, 0.3f, length}, paint::kWarnYellow, tilt);
  for (int i = 0; i < 4; ++i) {  // dark chevrons up the ramp
    const float along = -length * 0.5f + length * (0.2f + 0.2f * static_cast<float>(i));
    const float a = RampAngle() * std::numbers::pi_v<float> / 180.0f;
    s.Box(centre + Vec3{0.0f, 0.16f * std::cos(a) + along * std::sin(a), along * std::cos(a) - 0.16f * std::sin(a)},
          {2.0f, 0.02f, 0.35f}, paint::kDarkMetal, tilt);
  }
  for (const float z0 : {-kHalf - 6.0f, -kHalf - 4.0f, -kHalf - 2.0f}) {
    const float top = RampSurfaceAt(z0, ground, roof) - 0.33f;
    s.Box({0.0f, (ground + top) * 0.5f, z0 + 1.0f}, {2.0f, top - ground, 2.0f}, paint::kConcrete);
  }
  return s.Build();
}

// The ramp's collider is a thick block under its surface: a runner pushed up a thin one
// each step would sink through it. Stepped plates close its sides below the surface, out of
// reach of a runner going straight up the middle.
constexpr float kRampDepth = 3.6f;

void BuildLowTrain(GameObject& root, const MeshHandle& mesh) {
  const float ground = kGroundTop - kLowY;
  const float roof = kRoofTop - kLowY;
  root.SetFadesInFront(true);
  Dress(root, mesh);
  TrainColliders(root, ground, roof, nullptr, "shipnotdie", "mai");
  const float a = RampAngle() * std::numbers::pi_v<float> / 180.0f;
  const float length = std::hypot(kRampLength, roof - ground);
  const Vec3 top = RampCentre(ground, roof) + 0.15f * Vec3(0.0f, std::cos(a), -std::sin(a));
  const Vec3 centre = top - kRampDepth * 0.5f * Vec3(0.0f, std::cos(a), -std::sin(a));
  SolidBox(root, "upcamera", centre, {2.0f, kRampDepth, length}, {-RampAngle(), 0.0f, 0.0f});
  for (float z0 = -kHalf - kRampLength; z0 < -kHalf; z0 += 2.0f) {
    const float height = RampSurfaceAt(z0, ground, roof) - ground;
    if (height <= 0.0f) continue;
    for (const float x : {-1.075f, 1.075f})
      SolidBox(root, "shipnotdie", {x, ground + height * 0.5f, z0 + 1.0f}, {0.15f, height, 2.0f});
  }
  // Just past the roof's end: a runner running off it falls in the jump pose.
  TriggerBox(root, "down", {0.0f, roof + 0.8f, kHalf + 0.6f}, {2.0f, 1.6f, 1.0f});
}

// ---- Barriers --------------------------------------------------------------------------------
// A board between two legs. The board's front is deadly; the legs stand at the lane's edges
// and are what a runner changing lanes through the barrier bumps into.

struct BarrierShape {
  float y;            // position height
  float boardBottom;  // world heights of the board
  float boardTop;
};

// ---- What an obstacle asks for, told by a sign on it ----
// White chevrons on a dark plate: they read by their shape and by brightness, whatever
// colours the player can tell apart.

inline const Vec4 kSignPlate{0.06f, 0.08f, 0.16f, 1.0f};

// Two bars meeting in a point; `turn` degrees counter-clockwise from pointing up.
void Chevron(Shape& s, Vec2 at, float z, float size, float turn) {
  const float length = size * 0.62f, thick = size * 0.16f;
  const float t = glm::radians(turn);
  const float c = std::cos(t), n = std::sin(t);
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 offset{side * length * 0.33f, 0.0f};
    const Vec2 turned{offset.x * c - offset.y * n, offset.x * n + offset.y * c};
    s.Box({at.x + turned.x, at.y + turned.y, z}, {thick, length, 0.02f}, paint::kWhite, {0.0f, 0.0f, turn + side * 45.0f});
  }
}

// A square plate facing the runner (-z) with chevrons at `turns`, one under the other.
void Sign(Shape& s, Vec2 at, float z, float size, std::initializer_list<float> turns) {
  s.Box({at.x, at.y, z + 0.01f}, {size, size, 0.02f}, kSignPlate);
  const float step = size / static_cast<float>(turns.size());
  float y = at.y + size * 0.5f - step * 0.5f;
  for (const float turn : turns) {
    Chevron(s, {at.x, y}, z - 0.01f, step * (turns.size() > 1 ? 1.1f : 0.85f), turn);
    y -= step;
  }
}

constexpr float kUp = 0.0f, kDown = 180.0f, kLeft = 90.0f, kRight = -90.0f;

constexpr BarrierShape kSmall{0.5f, 0.0f, 0.9f};
constexpr BarrierShape kBig{1.4f, 1.0f, 1.8f};
constexpr BarrierShape kBigger{2.0f, 1.0f, 3.5f};

MeshHandle BarrierMesh(const BarrierShape& b, Vec4 a, Vec4 c, bool vertical, std::initializer_list<float> sign) {
  const float ground = kGroundTop - b.y;
  const float bottom = b.boardBottom - b.y;
  const float top = b.boardTop - b.y;
  const float legTop = top + 0.1f;
  Shape s;
  for (const float x : {-1.05f, 1.05f}) {
    s.Box({x, (ground + legTop) * 0.5f, 0.0f}, {0.18f, legTop - ground, 0.18f}, paint::kDarkMetal);
    s.Box({x, ground + 0.05f, 0.0f}, {0.3f, 0.1f, 0.9f}, paint::kDarkMetal);
  }
  constexpr int kBands = 6;
  for (int i = 0; i < kBands; ++i) {
    const Vec4 colour = i % 2 ? c : a;
    if (vertical) {
      const float w = 1.9f / kBands;
      s.Box({-0.95f + w * (static_cast<float>(i) + 0.5f), (bottom + top) * 0.5f, 0.0f}, {w, top - bottom, 0.3f}, colour);
    } else {
      const float h = (top - bottom) / kBands;
      s.Box({0.0f, bottom + h * (static_cast<float>(i) + 0.5f), 0.0f}, {1.9f, h, 0.3f}, colour);
    }
  }
  Sign(s, {0.0f, (bottom + top) * 0.5f}, -0.17f, std::min(0.72f, top - bottom - 0.08f), sign);
  return s.Build();
}

// The tall board carries a white arrow pointing down at the gap below it.
MeshHandle BiggerMesh() {
  const BarrierShape& b = kBigger;
  const float ground = kGroundTop - b.y;
  const float bottom = b.boardBottom - b.y;
  const float top = b.boardTop - b.y;
  Shape s;
  for (const float x : {-1.05f, 1.05f}) {
    s.Box({x, (ground + top + 0.1f) * 0.5f, 0.0f}, {0.18f, top + 0.1f - ground, 0.18f}, paint::kDarkMetal);
    s.Box({x, ground + 0.05f, 0.0f}, {0.3f, 0.1f, 0.9f}, paint::kDarkMetal);
  }
  s.Box({0.0f, (bottom + top) * 0.5f, 0.0f}, {1.9f, top - bottom, 0.3f}, {0.15f, 0.35f, 0.75f, 1.0f});
  s.Box({0.0f, bottom + 0.12f, -0.16f}, {1.9f, 0.24f, 0.02f}, paint::kWarnRed);
  const float mid = (bottom + top) * 0.5f;
  s.Box({0.0f, mid + 0.35f, -0.16f}, {0.25f, 0.9f, 0.02f}, paint::kWhite);
  s.Box({-0.22f, mid - 0.25f, -0.16f}, {0.2f, 0.6f, 0.02f}, paint::kWhite, {0.0f, 0.0f, 40.0f});
  s.Box({0.22f, mid - 0.25f, -0.16f}, {0.2f, 0.6f, 0.02f}, paint::kWhite, {0.0f, 0.0f, -40.0f});
  return s.Build();
}

void BuildBarrier(GameObject& root, const MeshHandle& mesh, const BarrierShape& b) {
  const float ground = kGroundTop - b.y;
  const float bottom = b.boardBottom - b.y;
  const float top = b.boardTop - b.y;
  root.SetFadesInFront(true);  // a sign the runner rolls under passes between her and the camera
  Dress(root, mesh);
  SolidBox(root, "death", {0.0f, (bottom + top) * 0.5f, 0.0f}, {1.9f, top - bottom, 0.3f});
  for (const float x : {-1.05f, 1.05f})
    SolidBox(root, "thanhchan", {x, (ground + top + 0.1f) * 0.5f, 0.0f}, {0.2f, top + 0.1f - ground, 0.4f});
}

// ---- Bridges and poles -------------------------------------------------------------------------

constexpr float kBridgeY = 2.4f;
constexpr float kDeckBottom = 8.0f;  // world: above a runner jumping from a roof
constexpr float kDeckDepth = 3.0f;

MeshHandle BridgeMesh(float originY, float deckBottom, int towerLane) {
  const float ground = kGroundTop - originY;
  const float deck = deckBottom - originY;
  Shape s;
  s.Box({0.0f, deck + 0.4f, 0.0f}, {12.0f, 0.8f, kDeckDepth}, paint::kConcrete);
  s.Box({0.0f, deck + 0.05f, 0.0f}, {12.2f, 0.1f, kDeckDepth + 0.2f}, {0.5f, 0.5f, 0.52f, 1.0f});
  for (const float z : {-kDeckDepth * 0.5f + 0.1f, kDeckDepth * 0.5f - 0.1f}) {
    s.Box({0.0f, deck + 1.3f, z}, {12.0f, 0.08f, 0.08f}, paint::kDarkMetal);
    for (int i = 0; i <= 12; ++i)
      s.Box({-6.0f + static_cast<float>(i), deck + 1.05f, z}, {0.06f, 0.5f, 0.06f}, paint::kDarkMetal);
  }
  for (const float x : {-4.9f, 4.9f}) s.Box({x, (ground + deck) * 0.5f, 0.0f}, {0.8f, deck - ground, 1.6f}, paint::kConcrete);
  if (towerLane >= 0) {
    const float x = kLaneCentres[towerLane];
    s.Box({x, (ground + deck) * 0.5f, 0.0f}, {2.2f, deck - ground, kDeckDepth}, {0.62f, 0.6f, 0.56f, 1.0f});
    for (int i = 0; i < 6; ++i)  // the stair running up the tower's side
      s.Box({x + (towerLane == 0 ? 1.12f : -1.12f), ground + 0.6f + 1.3f * static_cast<float>(i), -1.0f + 0.35f * static_cast<float>(i)},
            {0.05f, 0.15f, 0.8f}, paint::kDarkMetal);
    for (int i = 0; i < 5; ++i)
      s.Box({x, ground + 0.4f + 0.8f * static_cast<float>(i), -kDeckDepth * 0.5f - 0.01f}, {2.2f, 0.4f, 0.02f},
            i % 2 ? paint::kWhite : paint::kWarnRed);
    // Above the stripes: change lane, toward the open road.
    Sign(s, {x, ground + 5.3f}, -kDeckDepth * 0.5f - 0.03f, 2.0f, {towerLane == 0 ? kRight : kLeft});
  }
  return s.Build();
}

void BuildBridge(GameObject& root, const MeshHandle& mesh, float originY, float deckBottom, int towerLane) {
  const float ground = kGroundTop - originY;
  const float deck = deckBottom - originY;
  root.SetFadesInFront(true);  // its deck between a high camera and the runner below it
  Dress(root, mesh);
  SolidBox(root, "taucat", {0.0f, deck + 0.4f, 0.0f}, {12.0f, 0.8f, kDeckDepth});
  for (const float x : {-4.9f, 4.9f}) SolidBox(root, "cau", {x, (ground + deck) * 0.5f, 0.0f}, {0.8f, deck - ground, 1.6f});
  // Under the deck the camera comes down to the runner's height, so that it passes below the
  // deck even behind a runner on the roofs.
  TriggerBox(root, "dowleft", {0.0f, (ground + deck) * 0.5f, 0.0f}, {8.0f, deck - ground, kDeckDepth + 6.0f});
  if (towerLane < 0) return;
  const float x = kLaneCentres[towerLane];
  const float mid = (ground + deck) * 0.5f;
  SolidBox(root, "death", {x, mid, -kDeckDepth * 0.5f + 0.15f}, {2.2f, deck - ground, 0.3f});
  for (const float side : {-1.05f, 1.05f}) SolidBox(root, "cau", {x + side, mid, 0.15f}, {0.2f, deck - ground, kDeckDepth - 0.3f});
  SolidBox(root, "taucat", {x, mid, kDeckDepth * 0.5f - 0.15f}, {1.9f, deck - ground, 0.3f});
}

constexpr float kPoleY = 2.0f;
constexpr float kPoleTop = 7.0f;  // world

MeshHandle PoleMesh() {
  const float ground = kGroundTop - kPoleY;
  const float top = kPoleTop - kPoleY;
  Shape s;
  s.Box({0.0f, ground + 0.15f, 0.0f}, {0.5f, 0.3f, 0.5f}, paint::kConcrete);
  s.Rod({0.0f, (ground + top) * 0.5f, 0.0f}, 0.13f, top - ground, {0.3f, 0.3f, 0.33f, 1.0f});
  s.Box({0.0f, top - 0.3f, 0.0f}, {3.0f, 0.14f, 0.14f}, paint::kDarkMetal);
  for (const float x : {-1.3f, 0.0f, 1.3f}) s.Rod({x, top - 0.12f, 0.0f}, 0.06f, 0.25f, paint::kWhite);
  return s.Build();
}

MeshHandle PoleLampMesh() {
  Shape s;
  s.Ball({0.0f, 0.0f, -0.15f}, 0.14f, paint::kWarnRed);
  return s.Build();
}

void BuildPole(GameObject& root, const MeshHandle& mesh, const MeshHandle& lamp) {
  const float ground = kGroundTop - kPoleY;
  const float top = kPoleTop - kPoleY;
  root.SetFadesInFront(true);
  Dress(root, mesh);
  GameObject& cd = root.world().CreateObject("cd", &root);  // the blinking warning lamp
  cd.transform().SetLocalPosition({0.0f, top - 0.8f, 0.0f});
  Dress(cd, lamp, Glowing());
  SolidBox(root, "thanhchan", {0.0f, (ground + top) * 0.5f, 0.0f}, {0.3f, top - ground, 0.3f});
  root.AddComponent<Cotdien>();
}

}  // namespace

void RegisterObstacleTemplates(World& world) {
  const MeshHandle car1 = CarMesh({{0.80f, 0.28f, 0.18f, 1.0f}, paint::kWhite, {0.55f, 0.55f, 0.58f, 1.0f}});
  const MeshHandle car2 = CarMesh({{0.20f, 0.42f, 0.72f, 1.0f}, paint::kWarnYellow, {0.55f, 0.55f, 0.58f, 1.0f}});
  world.RegisterTemplate(kCarLook1, [car1](GameObject& root) { BuildCar(root, car1); });
  world.RegisterTemplate(kCarLook2, [car2](GameObject& root) { BuildCar(root, car2); });

  const MeshHandle low = LowTrainMesh();
  world.RegisterTemplate(kLowTrainTemplate, [low](GameObject& root) { BuildLowTrain(root, low); });

  const MeshHandle moving = MovingMesh();
  const MeshHandle lights = HeadlightsMesh();
  world.RegisterTemplate(kMovingTrainTemplate, [moving, lights](GameObject& root) { BuildMoving(root, moving, lights); });

  const MeshHandle small = BarrierMesh(kSmall, paint::kWarnRed, paint::kWhite, true, {kUp});           // jump
  const MeshHandle big = BarrierMesh(kBig, paint::kWarnYellow, paint::kDarkMetal, true, {kUp, kDown});  // jump or roll
  const MeshHandle bigger = BiggerMesh();
  world.RegisterTemplate(kSmallBarrierTemplate, [small](GameObject& root) { BuildBarrier(root, small, kSmall); });
  world.RegisterTemplate(kBigBarrierTemplate, [big](GameObject& root) { BuildBarrier(root, big, kBig); });
  world.RegisterTemplate(kBiggerBarrierTemplate, [bigger](GameObject& root) { BuildBarrier(root, bigger, kBigger); });

  const MeshHandle bridge = BridgeMesh(kBridgeY, kDeckBottom, -1);
  const MeshHandle bridgeLeft = BridgeMesh(kBridgeY, kDeckBottom, 0);
  const MeshHandle bridgeRight = BridgeMesh(kBridgeY, kDeckBottom, 2);
  world.RegisterTemplate(kBridgeTemplate, [bridge](GameObject& root) { BuildBridge(root, bridge, kBridgeY, kDeckBottom, -1); });
  world.RegisterTemplate(kBridgeLeftTemplate,
                         [bridgeLeft](GameObject& root) { BuildBridge(root, bridgeLeft, kBridgeY, kDeckBottom, 0); });
  world.RegisterTemplate(kBridgeRightTemplate,
                         [bridgeRight](GameObject& root) { BuildBridge(root, bridgeRight, kBridgeY, kDeckBottom, 2); });
  // The high bridge stands on its own position, at the road's height.
  const MeshHandle high = BridgeMesh(0.0f, 10.5f, -1);
  world.RegisterTemplate(kHighBridgeTemplate, [high](GameObject& root) { BuildBridge(root, high, 0.0f, 10.5f, -1); });

  const MeshHandle pole = PoleMesh();
  const MeshHandle lamp = PoleLampMesh();
  world.RegisterTemplate(kPowerPoleTemplate, [pole, lamp](GameObject& root) { BuildPole(root, pole, lamp); });
}

Reading ReadObstacle(std::string_view kind, int lane) {
  Reading r{{Way::Open, Way::Open, Way::Open}, false};
  const bool inLane = lane >= 0 && lane < 3;
  const auto set = [&](Way way) {
    if (inLane) r.lanes[static_cast<std::size_t>(lane)] = way;
  };
  if (kind == lr::kCar || kind == lr::kMovingTrain) {
    set(Way::Roof);
    r.fillsRow = true;
  } else if (kind == lr::kLowTrain) {
    set(Way::Ramp);
    r.fillsRow = true;
  } else if (kind == lr::kSmallBarrier) {
    set(Way::Jump);
  } else if (kind == lr::kBigBarrier) {
    set(Way::JumpOrRoll);
  } else if (kind == lr::kBiggerBarrier) {
    set(Way::Roll);
  } else if (kind == lr::kBridgeLeft) {
    r.lanes[0] = Way::Closed;
  } else if (kind == lr::kBridgeRight) {
    r.lanes[2] = Way::Closed;
  }
  return r;
}

}  // namespace scenes::track
