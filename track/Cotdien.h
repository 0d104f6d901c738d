#pragma once
// The warning lamp of a power pole: its child "cd" blinks, half a second on, half off.

#include "platform/object.h"

namespace lr {

class Cotdien : public Component {
 public:
  GameObject* cd = nullptr;  // the lamp, the child "cd" (taken at creation)
  bool onoff = false;        // flipped every 0.5 s; the lamp shows the value before the flip

  void OnCreate() override;

 private:
  Sequence Blink();
};

}  // namespace lr
