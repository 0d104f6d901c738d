#pragma once
// The faster moving train: `Shipmuving`'s drive at 10 units a second.

#include "platform/object.h"

namespace lr {

class Moving : public Component {
 public:
  static constexpr float kSpeed = 10.0f;

  GameObject* con = nullptr;  // the train itself, taken at creation
  bool alowmuving = false;    // set at creation; nothing reads it

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace lr
