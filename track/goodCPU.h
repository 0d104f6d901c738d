#pragma once
// The visibility volume that travels with the runner, reaching well ahead of it and a little
// behind. What comes into it is switched on: a coin's magnet, end-marker and spin component
// with its disc and a glint in its lane, an item's turn, a marker's first child. What falls
// out of it behind is removed: coins and items are destroyed, and once the runner is 30 into
// the road an obstacle's whole pattern object or segment is hidden, except the segments
// "map4", "mainmap" and "maphd", which hold obstacles of their own.
//
// Scene data: a trigger collider on this object and a kinematic body of its own (not the
// runner's, whose pickups would then hear every overlap); the glints `bum`, `bumleft`,
// `bumright` for coins in the centre, left and right lane.

#include "platform/object.h"

namespace lr {

class Collider;

class goodCPU : public Component {
 public:
  inline static Ref<goodCPU> intance;  // the volume of the loaded game scene

  GameObject* bum = nullptr;       // glints shown at a coin as it comes in: centre lane
  GameObject* bumleft = nullptr;   // x below -0.1
  GameObject* bumright = nullptr;  // x above 0.1

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;

  // The volume on (with the following camera's far clip plane at 100) or off.
  void GetStartrotay(bool value);
};

// The seven item tags the volumes switch on and remove: jetpack, long-flight jetpack,
// sneakers, mystery box, key, magnet and board. Double coins are not among them.
bool IsVolumeItemTag(const GameObject& object);

}  // namespace lr
