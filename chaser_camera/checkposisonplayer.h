#pragma once
// Keeps an object level with the runner's character during a run: its own x, the
// character's height and forward position.

#include "platform/object.h"

namespace lr {

class checkposisonplayer : public Component {
 public:
  GameObject* taget = nullptr;  // the active character object (taken at start)

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace lr
