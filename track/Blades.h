#pragma once
// Turning blades (a wind pump, a fan): about the vertical axis through `centerpoint`.

#include "platform/object.h"

namespace lr {

class Blades : public Component {
 public:
  GameObject* centerpoint = nullptr;  // the hub (scene)

  void OnFrame() override;
};

}  // namespace lr
