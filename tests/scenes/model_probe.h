#pragma once
// Reading built models back: the body's parts, where their meshes' corners and surfaces lie,
// and the colours they are painted in.

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "platform/render.h"
#include "scenes/models/characters.h"

namespace lr::test {

inline std::vector<GameObject*> BodyParts(const scenes::models::CharacterParts& p) {
  return {p.hips,  p.body,   p.head,  p.upperArmL, p.forearmL, p.handL, p.upperArmR, p.forearmR,
          p.handR, p.thighL, p.shinL, p.footL,     p.thighR,   p.shinR, p.footR};
}

// The lowest and highest corner of the meshes drawn at these objects, in `frame`'s space.
struct Extent {
  Vec3 low{1e9f}, high{-1e9f};
};

inline Extent ExtentOf(const std::vector<GameObject*>& parts, const Transform& frame) {
  Extent e;
  for (GameObject* part : parts)
    if (auto* r = part->GetComponent<MeshRenderer>())
      for (const MeshVertex& v : r->mesh->vertices()) {
        const Vec3 at = frame.InverseTransformPoint(part->transform().TransformPoint(v.position));
        e.low = glm::min(e.low, at);
        e.high = glm::max(e.high, at);
      }
  return e;
}

// The highest mesh surface straight above or below (x, z) of `frame`'s space, in that space:
// where a sole set down there would rest. Nothing when no triangle lies over the point.
inline std::optional<float> SurfaceAt(const std::vector<GameObject*>& parts, const Transform& frame, float x, float z) {
  std::optional<float> top;
  for (GameObject* part : parts) {
    const auto* r = part->GetComponent<MeshRenderer>();
    if (!r) continue;
    const auto& vertices = r->mesh->vertices();
    const auto& indices = r->mesh->indices();
    auto at = [&](std::uint32_t i) { return frame.InverseTransformPoint(part->transform().TransformPoint(vertices[i].position)); };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vec3 a = at(indices[i]), b = at(indices[i + 1]), c = at(indices[i + 2]);
      const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
      if (std::abs(area) < 1e-9f) continue;  // seen edge on from above
      const float u = ((b.x - x) * (c.z - z) - (c.x - x) * (b.z - z)) / area;
      const float v = ((c.x - x) * (a.z - z) - (a.x - x) * (c.z - z)) / area;
      const float w = 1.0f - u - v;
      if (u < 0.0f || v < 0.0f || w < 0.0f) continue;
      const float y = u * a.y + v * b.y + w * c.y;
      if (!top || y > *top) top = y;
    }
  }
  return top;
}

using Colour = std::tuple<int, int, int>;

// The paint colours of the meshes drawn at these objects, to the nearest 1/100.
inline std::set<Colour> ColoursOf(const std::vector<GameObject*>& parts) {
  std::set<Colour> colours;
  for (GameObject* part : parts)
    if (auto* r = part->GetComponent<MeshRenderer>())
      for (const MeshVertex& v : r->mesh->vertices())
        colours.insert({static_cast<int>(v.colour.x * 100.0f + 0.5f), static_cast<int>(v.colour.y * 100.0f + 0.5f),
                        static_cast<int>(v.colour.z * 100.0f + 0.5f)});
  return colours;
}

}  // namespace lr::test
