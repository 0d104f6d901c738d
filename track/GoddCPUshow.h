#pragma once
// The items' visibility volume, travelling with the runner: an item that comes into it shows
// all its parts, and one that falls out of it behind is destroyed (double coins excepted).
//
// Scene data: a trigger collider on this object and a kinematic body of its own.

#include "platform/object.h"

namespace lr {

class Collider;

class GoddCPUshow : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;
};

}  // namespace lr
