// Bullet shapes for collider shapes, with the object's scale applied.

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_local.h"

namespace lr {

namespace {

constexpr float kSmallest = 0.001f;     // no shape collapses to nothing
constexpr float kBoxMargin = 0.04f;     // Bullet's own, shrunk for thin boxes

Vec3 AbsScale(Vec3 scale) { return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}; }

// The scale must already be made positive. A sphere cannot become an ellipsoid, so the largest
// axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
float SphereRadius(const ColliderShape& shape, Vec3 scale) {
  return std::max(kSmallest, shape.radius * std::max({scale.x, scale.y, scale.z}));
}

float CapsuleRadius(const ColliderShape& shape, Vec3 scale) {
  return std::max(kSmallest, shape.radius * std::max(scale.x, scale.z));
}

Vec3 BoxHalfExtents(const ColliderShape& shape, Vec3 scale) {
  const Vec3 half = 0.5f * AbsScale(shape.size) * scale;
  return {std::max(kSmallest, half.x), std::max(kSmallest, half.y), std::max(kSmallest, half.z)};
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, Vec3 objectScale) {
  // Mirrored objects carry negative scales; with magnitudes only, -2 builds the same shape as 2.
  const Vec3 scale = AbsScale(objectScale);
  switch (shape.kind) {
    case ColliderKind::Sphere:
      return std::make_unique<btSphereShape>(SphereRadius(shape, scale));
    case ColliderKind::Capsule: {
      // Bullet's capsule height is the distance between the two cap centres.
      const float radius = CapsuleRadius(shape, scale);
      // The collider's height includes both caps: height 2 and radius 0.5 leave 1 between the
      // centres. A height below the diameter gives 0, which makes the capsule a sphere.
      const float cylinder = std::max(0.0f, shape.height * scale.y - 2.0f * radius);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderKind::Box:
    default: {
      const Vec3 half = BoxHalfExtents(shape, scale);
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin lies inside the box, so it must stay below the smallest half extent: a half
      // extent of 0.02 gets 0.01.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
  }
}

btTransform ShapePose(const ColliderShape& shape, const Transform& transform) {
  const Quat rotation = transform.rotation();
  // The centre keeps the signed scale, unlike the sizes, so mirroring an object also mirrors its
  // collider's offset.
  const Vec3 position = transform.position() + rotation * (shape.center * transform.lossyScale());
  return ToBt(position, rotation);
}

float ShapeThickness(const ColliderShape& shape, Vec3 objectScale) {
  const Vec3 scale = AbsScale(objectScale);
  switch (shape.kind) {
    case ColliderKind::Sphere:
      return SphereRadius(shape, scale);
    case ColliderKind::Capsule:
      // The height never matters here, as the capsule is at least as long as it is wide.
      return CapsuleRadius(shape, scale);
    case ColliderKind::Box:
    default: {
      const Vec3 half = BoxHalfExtents(shape, scale);
      return std::min({half.x, half.y, half.z});
    }
  }
}

}  // namespace lr
