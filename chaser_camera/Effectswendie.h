#pragma once
// A short-lived effect: its object is removed half a second after it is created.

#include "platform/object.h"

namespace lr {

class Effectswendie : public Component {
 public:
  static constexpr float kLifetime = 0.5f;  // seconds of game time

  void OnCreate() override;
};

}  // namespace lr
