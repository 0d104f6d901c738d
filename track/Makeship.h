#pragma once
// Train convoys laid once along the road: a second after creation, seven convoys of 1, 3 or
// 5 cars, each in a lane drawn at random, between z = 0 and 232 in world space.

#include "platform/math.h"
#include "platform/object.h"

namespace lr {

struct ObjectTemplate;

class Makeship : public Component {
 public:
  const ObjectTemplate* ship = nullptr;  // one car of a convoy (scene)
  Vec3 locationship{0.0f};               // where the next car goes
  float datalocation = 0.0f;             // z from which the steps count; the last z when done
  int randumlocation = 0;                // the lane drawn last: 0 centre, 1 left, 2 right
  int locationz = 0;                     // the length drawn last: 0, 1, 2 for 1, 3, 5 cars

  void OnCreate() override;

 private:
  Sequence LayConvoys();
  void Convoy();
};

}  // namespace lr
