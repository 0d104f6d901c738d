#pragma once
// Places the chaser behind the runner's character every frame: sideways and in height with
// damping, forward exactly `distance` behind it.

#include "platform/object.h"

namespace lr {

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
