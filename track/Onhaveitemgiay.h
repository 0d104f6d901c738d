#pragma once
// A springboard: while a run is in progress, anything but a coin (and but its own kind)
// coming into it throws the runner up at 5 and sets the global gravity to -15.

#include "platform/object.h"

namespace lr {

class Collider;

class Onhaveitemgiay : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace lr
