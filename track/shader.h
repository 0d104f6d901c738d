#pragma once
// The shadow under the character: follows the active character model along the ground, and
// stands on the roofs' height while the runner is up there.

#include "platform/object.h"

namespace lr {

class shader : public Component {
 public:
  GameObject* model = nullptr;  // the active character model (taken at creation)

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace lr
