#include "engine/render/sight_line.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/drawn_pose.h"

namespace lr {

SightLine SightLineOf(const Camera& camera, Vec3 eye) {
  SightLine line;
  const GameObject* subject = camera.subject.get();
  if (!subject || subject->destroyed() || !subject->activeInHierarchy()) return line;
  line.valid = true;
  line.eye = eye;
  line.target = Vec3(DrawnLocalToWorld(*subject) * Vec4(0.0f, camera.subjectHeight, 0.0f, 1.0f));
  line.radius = std::max(camera.subjectRadius, 0.0f);
  return line;
}

bool SightLine::Blocks(const Mesh& mesh, const Mat4& model) const {
  if (!valid || mesh.parts().empty()) return false;
  // Its bounding sphere first: most meshes are nowhere near the line.
  const Vec3 centre(model * Vec4(mesh.bounds().centre, 1.0f));
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  const Vec3 line = target - eye;
  const float length2 = glm::dot(line, line);
  const float along = length2 > 0.0f ? std::clamp(glm::dot(centre - eye, line) / length2, 0.0f, 1.0f) : 0.0f;
  if (glm::distance(eye + line * along, centre) > mesh.bounds().radius * scale + radius) return false;
  return std::any_of(mesh.parts().begin(), mesh.parts().end(), [&](const MeshBox& box) { return Blocks(box, model); });
}

bool SightLine::Blocks(const MeshBox& box, const Mat4& model) const {
  const Vec3 line = target - eye;
  const float length = glm::length(line);
  // The line stops short of her by her size: past that it runs inside her.
  const float end = length > radius ? 1.0f - radius / length : 0.0f;
  if (end <= 0.0f) return false;
  // In the box's own frame (its axes made unit, their lengths scaling its half sizes), grown
  // by her size: the line's part from the eye to `end` meets it (slab test).
  const Mat4 placed = model * box.placement;
  const Vec3 centre(placed * Vec4((box.low + box.high) * 0.5f, 1.0f));
  const Vec3 half = (box.high - box.low) * 0.5f;
  float enter = 0.0f, leave = end;
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 column(placed[axis]);
    const float scale = glm::length(column);
    if (scale < 1e-8f) return false;  // flattened to nothing: hides nothing
    const Vec3 unit = column / scale;
    const float extent = half[axis] * scale + radius;
    const float from = glm::dot(eye - centre, unit);
    const float step = glm::dot(line, unit);
    if (std::abs(step) < 1e-8f) {
      if (std::abs(from) > extent) return false;
      continue;
    }
    float t0 = (-extent - from) / step, t1 = (extent - from) / step;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace lr
