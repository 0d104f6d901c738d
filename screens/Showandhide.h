#pragma once
// The switch between the menu's 3D view and the buy menu. Going to the buy menu shows the
// character in its menu pose with its animation stopped, hides the menu scenery and turns
// the menu camera orthographic with a far clip of 1.81, so that only the character is drawn
// behind the buy menu; coming back re-applies the chosen character and board and puts the
// view back (perspective, far clip 100).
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

  void backcameratobehigh();       // to the buy menu
  void gotothemain();              // back to the 3D menu

 private:
  Camera* MenuCamera();
};

}  // namespace lr
