// Meshes made in code: primitives, merged composites, and flat-colour materials.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render.h"

namespace lr {

namespace {

// One full turn in radians; the ring loops below scale it by s / segments to get each vertex's
// angle.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Finds the box first and then, in a second pass, the radius, because the sphere is centred on the
// finished box. Vertices at x = 0 and x = 2 give centre 1 and radius 1. The sphere holds every
// vertex but need not be the smallest that does. No vertices gives default bounds.
MeshBounds BoundsOf(const std::vector<MeshVertex>& vertices) {
  if (vertices.empty()) return {};
  Vec3 low = vertices.front().position, high = low;
  for (const MeshVertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  MeshBounds bounds;
  bounds.low = low;
  bounds.high = high;
  bounds.centre = (low + high) * 0.5f;
  for (const MeshVertex& v : vertices) bounds.radius = std::max(bounds.radius, glm::length(v.position - bounds.centre));
  return bounds;
}

// Primitives are written for their shape, not their winding: this turns every triangle to
// face the way its vertex normals point and drops the ones with no area (sphere poles).
std::vector<std::uint32_t> FaceOutwards(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  std::vector<std::uint32_t> out;
  out.reserve(indices.size());
  // Testing i + 2 skips one or two leftover indices instead of reading past the end.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The cross product's length is twice the triangle's area, and its direction flips with the
    // winding, so this one vector serves both tests below.
    const Vec3 face = glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
    // This compares a squared length, so a triangle is dropped when its cross product is shorter
    // than 1e-7. It also keeps slivers without a usable direction out of the test that follows.
    if (glm::dot(face, face) < 1e-14f) continue;
    const Vec3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // Only the sign matters, so the summed normals need no normalising. Swapping two corners
    // reverses the cross product, which then points along the normals; in the left-handed view
    // space used for drawing, that is clockwise seen from the front.
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
  }
  return out;
}

// The shared last step of the primitives in this file. The faces must be turned before the
// vertices are moved into the mesh, since FaceOutwards still reads them.
MeshHandle Finish(std::vector<MeshVertex> vertices, const std::vector<std::uint32_t>& indices) {
  std::vector<std::uint32_t> faced = FaceOutwards(vertices, indices);
  return std::make_shared<const Mesh>(std::move(vertices), std::move(faced));
}

// Splits a quad along its a-c diagonal: 0, 1, 2, 3 becomes triangles 0 1 2 and 0 2 3. The corners
// must be given in order round the edge, but either direction will do because Finish turns the
// faces.
void AddQuadIndices(std::vector<std::uint32_t>& indices, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  indices.insert(indices.end(), {a, b, c, a, c, d});
}

// A flat rectangle with corners centre ± u ± v, facing `normal`.
void AddFlatFace(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, Vec3 centre, Vec3 u, Vec3 v,
                 Vec3 normal, Vec4 colour) {
  // Taken before the pushes, so the indices refer to this face's own four vertices. Faces share
  // none, which keeps each one's normal flat up to its edges.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({centre - u - v, normal, colour});
  vertices.push_back({centre + u - v, normal, colour});
  vertices.push_back({centre + u + v, normal, colour});
  vertices.push_back({centre - u + v, normal, colour});
  AddQuadIndices(indices, base, base + 1, base + 2, base + 3);
}

// A closed round surface from latitude rings: ring r sits at angle phi[r] from the top pole
// and is lifted by lift[r] along y (capsules lift their two halves apart).
MeshHandle MakeRound(float radius, const std::vector<float>& phi, const std::vector<float>& lift, Vec4 colour, int segments) {
  segments = std::max(segments, 3);
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  // Each ring repeats its first position at the end, so a ring has segments + 1 vertices and the
  // quads need no wrap-around. With 3 segments, vertex s of ring r is at r * 4 + s.
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (std::size_t r = 0; r < phi.size(); ++r) {
    for (int s = 0; s <= segments; ++s) {
      const float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
      // The unit direction from the centre, used both as the normal and, scaled by the radius, as
      // the position. Phi 0 points straight up and pi straight down; the lift moves the position
      // only, so normals stay those of a sphere.
      const Vec3 n{std::sin(phi[r]) * std::cos(theta), std::cos(phi[r]), std::sin(phi[r]) * std::sin(theta)};
      vertices.push_back({n * radius + Vec3(0.0f, lift[r], 0.0f), n, colour});
    }
  }
  // Joins each ring to the next. Three rings of 4 segments make 15 vertices and 8 quads, that is
  // 16 triangles before Finish drops those without area.
  for (std::uint32_t r = 0; r + 1 < phi.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
      AddQuadIndices(indices, r * columns + s, r * columns + s + 1, (r + 1) * columns + s + 1, (r + 1) * columns + s);
  return Finish(std::move(vertices), indices);
}

}  // namespace

// Passes no parts, so the constructor below makes one box from the bounds.
Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : Mesh(std::move(vertices), std::move(indices), {}) {}

// BoundsOf reads the member, because the parameter has already been moved from. Members are
// initialised in declaration order, so vertices_ has to be declared before bounds_.
Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices, std::vector<MeshBox> parts)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), bounds_(BoundsOf(vertices_)), parts_(std::move(parts)) {
  // Keeps whole triangles only: 7 indices become 6. This comes before the range check, so a
  // cut-off index cannot empty the mesh.
  indices_.resize(indices_.size() - indices_.size() % 3);
  // An index past the vertices would make the GPU read outside the buffer: such a mesh draws nothing.
  const bool inRange = std::all_of(indices_.begin(), indices_.end(), [&](std::uint32_t i) { return i < vertices_.size(); });
  if (!inRange) indices_.clear();
  // A mesh with vertices has at least one part box, here its bounds under an identity placement;
  // MeshBuilder::Add carries these boxes into composites.
  if (parts_.empty() && !vertices_.empty()) parts_.push_back({Mat4(1.0f), bounds_.low, bounds_.high});
}

// Builds six separate faces about the origin, 24 vertices in all. Size {2, 4, 6} gives h = {1, 2,
// 3}, so the first face lies at x = 1 and spans y from -2 to 2 and z from -3 to 3. Opposite faces
// use the same u and v, so one of each pair starts wound the wrong way and Finish turns it.
MeshHandle MakeBox(Vec3 size, Vec4 colour) {
  const Vec3 h = size * 0.5f;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  AddFlatFace(vertices, indices, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}, kRight, colour);
  AddFlatFace(vertices, indices, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}, -kRight, colour);
  AddFlatFace(vertices, indices, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, kUp, colour);
  AddFlatFace(vertices, indices, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, -kUp, colour);
  AddFlatFace(vertices, indices, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, kForward, colour);
  AddFlatFace(vertices, indices, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, -kForward, colour);
  return Finish(std::move(vertices), indices);
}

MeshHandle MakeCylinder(float radius, float height, Vec4 colour, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int s = 0; s <= segments; ++s) {  // the side: two rings with outward normals
    const float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const Vec3 n{std::cos(theta), 0.0f, std::sin(theta)};
    // Each step adds a top and a bottom vertex, so step s owns indices 2s and 2s + 1. The first
    // quad is therefore 0, 2, 3, 1.
    vertices.push_back({n * radius + Vec3(0, h, 0), n, colour});
    vertices.push_back({n * radius - Vec3(0, h, 0), n, colour});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
    AddQuadIndices(indices, 2 * s, 2 * s + 2, 2 * s + 3, 2 * s + 1);
  // The caps get their own rim vertices because their normals point along y while the side's point
  // outwards; sharing them would shade the edge as if it were rounded.
  for (const float side : {1.0f, -1.0f}) {  // the caps: fans about their centres
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    const Vec3 n{0.0f, side, 0.0f};
    vertices.push_back({Vec3(0, side * h, 0), n, colour});
    for (int s = 0; s < segments; ++s) {
      const float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
      vertices.push_back({Vec3(std::cos(theta) * radius, side * h, std::sin(theta) * radius), n, colour});
    }
    // The rim has no repeated vertex here, so the modulo closes the fan: with 8 segments the last
    // triangle joins centre + 8 to centre + 1.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
      indices.insert(indices.end(), {centre, centre + 1 + s, centre + 1 + (s + 1) % static_cast<std::uint32_t>(segments)});
  }
  return Finish(std::move(vertices), indices);
}

// Spreads rings + 1 latitude rings evenly from pole to pole. At least two bands are needed so that
// one ring lies between the poles and gives the shape volume.
MeshHandle MakeSphere(float radius, Vec4 colour, int segments, int rings) {
  rings = std::max(rings, 2);
  std::vector<float> phi, lift;
  for (int r = 0; r <= rings; ++r) {
    phi.push_back(std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings));
    lift.push_back(0.0f);
  }
  return MakeRound(radius, phi, lift, colour, segments);
}

MeshHandle MakeCapsule(float radius, float height, Vec4 colour, int segments) {
  // The height includes both caps: height 2 and radius 0.5 give 0.5, putting the poles at y = 1
  // and -1. A height under twice the radius gives 0, hence a full sphere taller than asked.
  const float half = std::max(0.0f, height * 0.5f - radius);  // half the straight part
  // A cap spans a quarter turn, so a quarter of the segments gives bands about as tall as the
  // columns are wide: 16 segments give 4 bands of 22.5 degrees.
  const int capRings = std::max(2, segments / 4);
  std::vector<float> phi, lift;
  for (int r = 0; r <= capRings; ++r) {  // top cap down to its equator
    phi.push_back(0.5f * std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(capRings));
    lift.push_back(half);
  }
  // The equator is repeated at the lower lift, and the band between the two equators becomes the
  // straight side. When half is 0 that band has no area and is dropped.
  for (int r = 0; r <= capRings; ++r) {  // bottom cap from its equator down
    phi.push_back(0.5f * std::numbers::pi_v<float> * (1.0f + static_cast<float>(r) / static_cast<float>(capRings)));
    lift.push_back(-half);
  }
  return MakeRound(radius, phi, lift, colour, segments);
}

// Stands upright in the xy plane and faces -z, towards a camera that looks along +z.
MeshHandle MakeQuad(Vec2 size, Vec4 colour) {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  AddFlatFace(vertices, indices, Vec3(0.0f), {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, -kForward, colour);
  return Finish(std::move(vertices), indices);
}

// Lies flat facing up, so size.y is its extent along z.
MeshHandle MakePlane(Vec2 size, Vec4 colour) {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  AddFlatFace(vertices, indices, Vec3(0.0f), {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, kUp, colour);
  return Finish(std::move(vertices), indices);
}

MeshHandle MakeDisc(float radius, Vec4 centreColour, Vec4 rimColour, int segments) {
  segments = std::max(segments, 3);
  const auto count = static_cast<std::uint32_t>(segments);
  constexpr float kPlateau = 0.35f;  // share of the radius at full centre colour
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  vertices.push_back({Vec3(0.0f), kUp, centreColour});
  // Vertex 0 is the centre, then come the inner and the outer ring. With 4 segments the inner ring
  // is 1 to 4 and the outer 5 to 8; colour blends only between the rings.
  for (const float ring : {kPlateau, 1.0f}) {
    const Vec4 colour = ring < 1.0f ? centreColour : rimColour;
    for (int s = 0; s < segments; ++s) {
      const float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
      vertices.push_back({Vec3(std::cos(theta), 0.0f, std::sin(theta)) * (radius * ring), kUp, colour});
    }
  }
  // Each step adds an inner triangle and an outer quad. With 4 segments the last step wraps to
  // triangle 0, 4, 1 and quad 4, 8, 5, 1.
  for (std::uint32_t s = 0; s < count; ++s) {
    const std::uint32_t next = (s + 1) % count;
    indices.insert(indices.end(), {0, 1 + s, 1 + next});
    AddQuadIndices(indices, 1 + s, 1 + count + s, 1 + count + next, 1 + next);
  }
  return Finish(std::move(vertices), indices);
}

// The part is scaled first, then rotated, then moved, so the scale acts along the part's own axes.
MeshBuilder& MeshBuilder::Add(const Mesh& part, Vec3 position, Quat rotation, Vec3 scale, Vec4 tint) {
  const Mat4 placement = glm::scale(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
  return Add(part, placement, tint);
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Mat4& placement, Vec4 tint) {
  // Only the placement is combined; low and high stay in the part's own frame, so a rotated part
  // keeps a tight box.
  for (const MeshBox& box : part.parts()) parts_.push_back({placement * box.placement, box.low, box.high});
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const glm::mat3 linear(placement);
  // Normals need the inverse transpose to stay perpendicular under uneven scale: scaling x by 2
  // takes the direction (1, 1, 0) to (0.5, 1, 0), which is normalised below.
  const glm::mat3 normals = glm::transpose(glm::inverse(linear));
  for (const MeshVertex& v : part.vertices()) {
    const Vec3 n = normals * v.normal;
    const float length = glm::length(n);
    vertices_.push_back({Vec3(placement * Vec4(v.position, 1.0f)), length > 0.0f ? n / length : v.normal, v.colour * tint});
  }
  // One negative scale axis mirrors and gives a negative determinant; two amount to a rotation and
  // do not. Swapping the last two indices of each triangle restores its facing.
  const bool mirrored = glm::determinant(linear) < 0.0f;  // a mirror turns faces inside out
  const auto& source = part.indices();
  for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
    indices_.push_back(base + source[i]);
    indices_.push_back(base + source[mirrored ? i + 2 : i + 1]);
    indices_.push_back(base + source[mirrored ? i + 1 : i + 2]);
  }
  return *this;
}

// Copies the gathered data, so the builder can be extended and built again. Faces are not turned
// here; their winding comes from the parts and from Add.
MeshHandle MeshBuilder::Build() const { return std::make_shared<const Mesh>(vertices_, indices_, parts_); }

// Makes a new material on each call. Sharing one handle between renderers lets the opaque sort put
// their draws side by side.
MaterialHandle MakeMaterial(Vec4 colour, Shading shading, Blend blend) {
  auto material = std::make_shared<Material>();
  material->colour = colour;
  material->shading = shading;
  material->blend = blend;
  return material;
}

}  // namespace lr
