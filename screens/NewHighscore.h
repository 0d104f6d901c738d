#pragma once
// The 3D label of the new-high-score screen: it drifts along its own forward axis until it is
// within a unit of its target, and steps back when the screen is tapped away.
//
// Scene data: `getnewPosition`, the target (may be left null: the label stays put).

#include "platform/object.h"

namespace lr {

class NewHighscore : public Component {
 public:
  inline static Ref<NewHighscore> newhigh;  // the label of the loaded game scene

  GameObject* getnewPosition = nullptr;

  void OnStart() override;  // publishes itself
  void OnFrame() override;  // 1 unit a second backward while farther than 1 from the target
  void backtotranform();    // 0.6 forward
};

}  // namespace lr
