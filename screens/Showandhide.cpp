/*
 * Switches between the 3D menu and the buy menu by showing and hiding their objects and changing
 * the menu camera's projection and far clip.
 */
#include "screens/Showandhide.h"

#include "platform/animation.h"
#include "platform/camera.h"
#include "player/Playermuving.h"

namespace lr {

Camera* Showandhide::MenuCamera() {
  // A camera found here is kept in `cam`; until one is found, each switch looks again.
  if (!cam)
    if (GameObject* third = gameObject().child(2)) cam = third->GetComponent<Camera>();
  return cam;
}

void Showandhide::backcameratobehigh() {
  Show(MEnubuy, true);
  Show(thismenu, false);
  if (Playermuving* runner = Playermuving::player.get()) runner->OpenMenu3D();
  Show(map, false);
  if (Animator* own = gameObject().GetComponent<Animator>()) own->SetEnabled(false);
  if (Camera* view = MenuCamera()) {
    view->orthographic = true;
    // At scale 3 the far clip is 1.81 * 3 = 5.43 units.
    view->farClipPlane = kBuyMenuFarClip * scale;
  }
}

void Showandhide::gotothemain() {
  Show(thismenu, true);
  if (Playermuving* runner = Playermuving::player.get()) runner->loadinganimation();
  Show(MEnubuy, false);
  Show(map, true);
  if (Camera* view = MenuCamera()) {
    view->orthographic = false;
    view->farClipPlane = kMenuFarClip * scale;
  }
}

}  // namespace lr
