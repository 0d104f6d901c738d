#pragma once
// The character on the game-over screen: of the models under `allplayer`, the one named as
// the profile's selected character is shown, each time the object is shown.
//
// Scene data: `allplayer`, whose children are the models, named "nvchinh", "nvgirl", "nvgau".
// The models may stand elsewhere than the object (in front of the camera, the object on the
// game-over panel): hiding the object hides them too, so no model outlives the screen.

#include <vector>

#include "platform/object.h"

namespace lr {

class ShowCharacterinmenulost : public Component {
 public:
  GameObject* allplayer = nullptr;
  std::vector<GameObject*> Allplayer;  // its children, gathered at the start

  void OnStart() override;   // gathers the models, then shows the chosen one
  void OnEnable() override;  // shown again: the chosen one again
  void OnDisable() override; // hidden: every model hidden
  void ShowChosen();
};

}  // namespace lr
