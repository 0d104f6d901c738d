#pragma once
// Moving trains. A train drives along its own -z (toward the runner, as trains face +z) while
// the runner is between 50 units before it and 80 units past it, a run is in progress and
// the runner is faster than 10; so it waits until the runner comes near, stops during a
// pause, after a death and at a crash, and stays once the runner is well past it.
// `Shipmuving` drives at 8 units a second, `Moving` at 10.

#include "platform/object.h"

namespace lr {

// One frame of a moving train's drive at `speed` units a second of game time.
void DriveTowardRunner(GameObject& train, float speed, float dt);

class Shipmuving : public Component {
 public:
  static constexpr float kSpeed = 8.0f;

  GameObject* con = nullptr;  // the train itself, taken at creation
  bool alowmuving = false;    // set at creation; nothing reads it

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace lr
