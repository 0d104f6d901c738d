#pragma once
// The character on the game-over screen: of the models under `allplayer`, the one named as
// the profile's selected character is shown, each time the object is shown.
//
// Scene data: `allplayer`, whose children are the models, named "nvchinh", "nvgirl", "nvgau".

#include <vector>

#include "platform/object.h"

namespace lr {

class ShowCharacterinmenulost : public Component {
 public:
  GameObject* allplayer = nullptr;
  std::vector<GameObject*> Allplayer;  // its children, gathered at the start

  void OnStart() override;   // gathers the models, then shows the chosen one
  void OnEnable() override;  // shown again: the chosen one again
  void ShowChosen();
};

}  // namespace lr
