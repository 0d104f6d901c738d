#pragma once
// The switch between the menu's 3D view and the buy menu. Going to the buy menu shows the
// character in its menu pose with its animation stopped, hides the menu scenery and turns
// the menu camera orthographic with a far clip of 1.81, so that only the character is drawn
// behind the buy menu; coming back re-applies the chosen character and board and puts the
// view back (perspective, far clip 100).
//
// Both far clips are for a menu whose camera stands within about 1.5 units of the character;
// `scale` says how many units of the scene's menu are one of those (3 in our game scene,
// whose menu camera stands about 5 from the character and draws to 300), and the far clips
// grow with it. The orthographic view's size is the scene's, set on the camera.
//
// Scene data: `MEnubuy`, `thismenu` and `map` may be left null. `cam` is the menu camera;
// left null, it is the Camera on this object's third child, found when switching.

#include "platform/object.h"

namespace lr {

class Camera;

class Showandhide : public Component {
 public:
  GameObject* MEnubuy = nullptr;   // the buy menu
  GameObject* thismenu = nullptr;  // the 3D menu
  GameObject* map = nullptr;       // the menu scenery
  Camera* cam = nullptr;
  float scale = 1.0f;              // the scene's menu units for one of the far clips'

  static constexpr float kBuyMenuFarClip = 1.81f;  // the character alone, none of the scenery
  static constexpr float kMenuFarClip = 100.0f;

  void backcameratobehigh();       // to the buy menu
  void gotothemain();              // back to the 3D menu

 private:
  Camera* MenuCamera();
};

}  // namespace lr
