#pragma once
// A trigger that puts the cars of a `Create` back where they stood and hides them once the
// runner reaches it.

#include "platform/object.h"

namespace lr {

class Collider;
class Create;

class Disappera : public Component {
 public:
  Create* Objects = nullptr;  // the cars' trigger (scene)

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace lr
