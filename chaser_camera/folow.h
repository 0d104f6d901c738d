#pragma once
// Places the chaser behind the runner's character every frame: sideways with damping,
// forward exactly `distance` behind it, and on the ground below him (the road, a ramp, a
// roof); where there is none below, at the character's height with damping.

#include <optional>

#include "platform/object.h"

namespace lr {

class Physics;

// The top of the highest solid collider below `feet`, stepping up at most a few units; none
// within reach (or no physics): nothing.
std::optional<float> GroundBelow(Physics* physics, Vec3 feet);

class folow : public Component {
 public:
  // ---- Run-wide state ----
  inline static float distance = 7.0f;  // how far behind the character the chaser is
  inline static float height1 = 0.0f;   // sideways offset from the character

  // ---- Scene values ----
  GameObject* target = nullptr;   // the active character object (taken at start)
  float height = 0.0f;            // vertical offset
  float heightDamping = 2.0f;     // damping of the height
  float heightDamping1 = 2.0f;    // damping of the sideways position

  void OnCreate() override;  // distance 20, no sideways offset
  void OnStart() override;   // takes the active character
  void OnFrame() override;
};

}  // namespace lr
