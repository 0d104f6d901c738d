/*
 * Works out where an object's round shadow lies on the ground, and how large and opaque it is,
 * from the object's height.
 */
#include <algorithm>

#include "platform/render.h"

namespace lr {

bool BlobShadow::Place(Vec3 position, Placement* out) const {
  float ground = groundHeight;
  if (groundProbe)
    if (const std::optional<float> probed = groundProbe(position)) ground = *probed;
  const float height = std::max(0.0f, position.y - ground);
  if (fadeHeight <= 0.0f || height >= fadeHeight || radius <= 0.0f || opacity <= 0.0f) return false;
  // At half of fadeHeight, three quarters of the radius and half of the alpha remain.
  const float rise = height / fadeHeight;
  constexpr float kLift = 0.02f;  // just above the ground, so the two never fight over depth
  out->centre = {position.x, ground + kLift, position.z};
  out->radius = radius * (1.0f - 0.5f * rise);
  out->alpha = std::min(opacity, 1.0f) * (1.0f - rise);
  return true;
}

}  // namespace lr
