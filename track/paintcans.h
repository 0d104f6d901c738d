#pragma once
// Spray paint: `PHUN` shows while an object named "pain" is inside the trigger.

#include "platform/object.h"

namespace lr {

class Collider;

class paintcans : public Component {
 public:
  GameObject* PHUN = nullptr;  // the spray (scene)

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;
};

}  // namespace lr
