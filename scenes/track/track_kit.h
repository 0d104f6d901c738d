#pragma once
// Small tools the track's scene data shares: heights of the road, the palette, meshes put
// together from boxes and rods in an object's own space, and collider parts with their tags.

#include "platform/math.h"
#include "platform/render.h"
#include "platform/world.h"
#include "track/track_geometry.h"

namespace scenes::track {

// ---- Heights of the road (world y) ----------------------------------------------------------

using lr::kGroundTop;
using lr::kRoofTop;

// ---- Palette ------------------------------------------------------------------------------------

namespace paint {
inline constexpr lr::Vec4 kGravel{0.42f, 0.40f, 0.38f, 1.0f};
inline constexpr lr::Vec4 kBallast{0.55f, 0.52f, 0.48f, 1.0f};
inline constexpr lr::Vec4 kRail{0.62f, 0.63f, 0.68f, 1.0f};
inline constexpr lr::Vec4 kSleeper{0.40f, 0.28f, 0.20f, 1.0f};
inline constexpr lr::Vec4 kGrass{0.45f, 0.62f, 0.32f, 1.0f};
inline constexpr lr::Vec4 kConcrete{0.70f, 0.70f, 0.68f, 1.0f};
inline constexpr lr::Vec4 kDarkMetal{0.18f, 0.18f, 0.20f, 1.0f};
inline constexpr lr::Vec4 kWindow{0.25f, 0.45f, 0.62f, 1.0f};
inline constexpr lr::Vec4 kWhite{0.94f, 0.94f, 0.92f, 1.0f};
inline constexpr lr::Vec4 kWarnRed{0.88f, 0.16f, 0.14f, 1.0f};
inline constexpr lr::Vec4 kWarnYellow{0.98f, 0.80f, 0.12f, 1.0f};
inline constexpr lr::Vec4 kLamp{1.0f, 0.95f, 0.6f, 1.0f};
inline constexpr lr::Vec4 kGold{1.0f, 0.80f, 0.18f, 1.0f};
inline constexpr lr::Vec4 kWater{0.55f, 0.78f, 0.95f, 1.0f};
}  // namespace paint

// ---- Meshes -------------------------------------------------------------------------------------

class Shape {
 public:
  Shape& Box(lr::Vec3 centre, lr::Vec3 size, lr::Vec4 colour, lr::Vec3 euler = lr::Vec3(0.0f));
  Shape& Rod(lr::Vec3 centre, float radius, float length, lr::Vec4 colour, lr::Vec3 euler = lr::Vec3(0.0f));  // along y before turning
  Shape& Ball(lr::Vec3 centre, float radius, lr::Vec4 colour);
  lr::MeshHandle Build() const;

 private:
  lr::MeshBuilder builder_;
};

const lr::MaterialHandle& Painted();  // lit and opaque: the vertex colours show as painted
const lr::MaterialHandle& Glowing();  // unlit: lamps and headlights

void Dress(lr::GameObject& object, const lr::MeshHandle& mesh, const lr::MaterialHandle& material = Painted());

// ---- Colliders ----------------------------------------------------------------------------------

// A child of `parent` carrying one box collider, tagged: what the runner reads when it touches it.
lr::GameObject& SolidBox(lr::GameObject& parent, const char* tag, lr::Vec3 centre, lr::Vec3 size,
                         lr::Vec3 euler = lr::Vec3(0.0f));
lr::GameObject& TriggerBox(lr::GameObject& parent, const char* tag, lr::Vec3 centre, lr::Vec3 size);

}  // namespace scenes::track
