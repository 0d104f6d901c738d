/*
 * Painted primitives are gathered into one mesh in a part's own space, and that mesh is then hung
 * on an object in the scene. Each chained Shape call makes a primitive, places it and adds it to
 * the shape's builder; Dress builds the sum and gives it to the part as a renderer with a
 * material. AddPart has to come before Dress, since it creates the object to be dressed. The
 * frustum is generated here, while the other primitives come from the engine.
 */
#include "scenes/models/model_kit.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace scenes::models {

using lr::Vec2;
using lr::Vec3;
using lr::Vec4;

namespace {

// A frustum along y, centred on the origin. Triangles are turned to face the way their
// vertex normals point, the rule the engine's own primitives follow.
lr::Mesh MakeFrustum(float bottomRadius, float topRadius, float height, Vec4 colour, int segments) {
  const float tau = 2.0f * std::numbers::pi_v<float>;
  const float h = height * 0.5f;
  // The height must not be zero, as it divides here. A wider bottom makes the side face partly
  // upward: radii 0.09 and 0 over a height of 0.1 give 0.9, so the normal rises about 42 degrees
  // above the horizontal. A wider top gives a negative value and the normal dips instead.
  const float slope = (bottomRadius - topRadius) / height;  // outward lean of the side's normal
  std::vector<lr::MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  // There is one column more than segments: the last repeats the first, so the side loop can reach
  // s + 1 without wrapping. Each column adds its top vertex at an even index and its bottom vertex
  // at the next odd one.
  for (int s = 0; s <= segments; ++s) {
    const float theta = tau * static_cast<float>(s) / static_cast<float>(segments);
    const Vec3 around{std::cos(theta), 0.0f, std::sin(theta)};
    const Vec3 normal = glm::normalize(around + Vec3(0.0f, slope, 0.0f));
    vertices.push_back({around * topRadius + Vec3(0.0f, h, 0.0f), normal, colour});
    vertices.push_back({around * bottomRadius - Vec3(0.0f, h, 0.0f), normal, colour});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
    indices.insert(indices.end(), {2 * s, 2 * s + 2, 2 * s + 3, 2 * s, 2 * s + 3, 2 * s + 1});
  // The caps need vertices of their own because their normals point straight up or down, unlike
  // the side's.
  for (const float side : {1.0f, -1.0f}) {
    const float radius = side > 0.0f ? topRadius : bottomRadius;
    if (radius <= 0.0f) continue;
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    const Vec3 normal{0.0f, side, 0.0f};
    vertices.push_back({Vec3(0.0f, side * h, 0.0f), normal, colour});
    for (int s = 0; s < segments; ++s) {
      const float theta = tau * static_cast<float>(s) / static_cast<float>(segments);
      vertices.push_back({Vec3(std::cos(theta) * radius, side * h, std::sin(theta) * radius), normal, colour});
    }
    const auto count = static_cast<std::uint32_t>(segments);
    // The rim has no repeated vertex, so the modulo closes the fan: with 8 segments the last
    // triangle is centre, centre + 8, centre + 1.
    for (std::uint32_t s = 0; s < count; ++s) indices.insert(indices.end(), {centre, centre + 1 + s, centre + 1 + (s + 1) % count});
  }
  std::vector<std::uint32_t> faced;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    const Vec3 face = glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
    // With one radius at zero, one of the two triangles in each side segment collapses to a line.
    // It has no facing to compare, so it is dropped.
    if (glm::dot(face, face) < 1e-14f) continue;
    if (glm::dot(face, vertices[a].normal + vertices[b].normal + vertices[c].normal) < 0.0f) std::swap(b, c);
    faced.insert(faced.end(), {a, b, c});
  }
  return lr::Mesh(std::move(vertices), std::move(faced));
}

}  // namespace

Shape& Shape::Box(Vec3 size, Vec3 centre, Vec4 colour, Vec3 euler) {
  builder_.Add(*lr::MakeBox(size, colour), centre, lr::FromEuler(euler));
  return *this;
}

Shape& Shape::Ball(float radius, Vec3 centre, Vec4 colour, Vec3 stretch, int segments, int rings) {
  builder_.Add(*lr::MakeSphere(radius, colour, segments, rings), centre, lr::kIdentityRotation, stretch);
  return *this;
}

Shape& Shape::Rod(float radius, float length, Vec3 centre, Vec4 colour, Vec3 euler, int segments) {
  builder_.Add(*lr::MakeCylinder(radius, length, colour, segments), centre, lr::FromEuler(euler));
  return *this;
}

Shape& Shape::Cone(float bottomRadius, float topRadius, float height, Vec3 centre, Vec4 colour, Vec3 euler,
                   int segments) {
  builder_.Add(MakeFrustum(bottomRadius, topRadius, height, colour, segments), centre, lr::FromEuler(euler));
  return *this;
}

Shape& Shape::Quad(Vec2 size, Vec3 centre, Vec4 colour, Vec3 euler) {
  builder_.Add(*lr::MakeQuad(size, colour), centre, lr::FromEuler(euler));
  return *this;
}

lr::MeshHandle Shape::Build() const { return builder_.Build(); }

lr::GameObject& AddPart(lr::World& world, lr::GameObject& parent, std::string name, Vec3 local, Vec3 euler) {
  lr::GameObject& part = world.CreateObject(std::move(name), &parent);
  part.transform().SetLocalPosition(local);
  part.transform().SetLocalEulerAngles(euler);
  return part;
}

// Each call adds a renderer with a single material, so a piece that needs another material goes on
// a part of its own.
void Dress(lr::GameObject& part, const Shape& shape, const lr::MaterialHandle& material) {
  part.AddComponent<lr::MeshRenderer>(shape.Build(), material);
}

lr::MaterialHandle MakeSolidMaterial() { return lr::MakeMaterial(lr::kWhite); }

lr::MaterialHandle MakeGlowMaterial() {
  lr::MaterialHandle glow = lr::MakeMaterial(lr::kWhite, lr::Shading::Unlit, lr::Blend::Additive);
  // Flat cards such as the pickup flash's rays must also show from behind.
  glow->doubleSided = true;
  return glow;
}

}  // namespace scenes::models
