#pragma once
// A trigger that brings out seven scenery cars when the runner reaches it, remembering where
// each stood so that `Disappera` can put them back.

#include "platform/math.h"
#include "platform/object.h"

namespace lr {

class Collider;

class Create : public Component {
 public:
  GameObject* Car1 = nullptr;  // the seven cars (scene)
  GameObject* Car2 = nullptr;
  GameObject* Car3 = nullptr;
  GameObject* Car4 = nullptr;
  GameObject* Car5 = nullptr;
  GameObject* Car6 = nullptr;
  GameObject* Car7 = nullptr;
  Vec3 Position1{0.0f};        // where each stood when shown
  Vec3 Position2{0.0f};
  Vec3 Position3{0.0f};
  Vec3 Position4{0.0f};
  Vec3 Position5{0.0f};
  Vec3 Position6{0.0f};
  Vec3 Position7{0.0f};

  void OnTriggerEnter(Collider& other) override;

  // The cars with the places they were remembered at, in order.
  struct Slot {
    GameObject* car;
    Vec3* position;
  };
  Slot slot(int index);  // 0 ... 6
};

}  // namespace lr
