#pragma once
// A volume that hides every marker tagged "hidecoin" coming into it; the runner's visibility
// volume had shown the marker's first child as it came near.
//
// Scene data: a trigger collider on this object and a kinematic body of its own.

#include "platform/object.h"

namespace lr {

class Collider;

class HidecoinEffct : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace lr
