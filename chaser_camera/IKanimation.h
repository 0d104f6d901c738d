#pragma once
// The runner's hands: each animation step of the character model, the right hand reaches
// for `positionRighHand` and the left for `positionLeftHand`, each with its weight. The
// model's Animator needs both arms set (Animator::SetArm).

#include "platform/object.h"

namespace lr {

class Animator;

class IKanimation : public Component {
 public:
  // ---- Run-wide state ----
  inline static float iklegth = 0.0f;   // weight of the right hand
  inline static float iklegth1 = 0.0f;  // weight of the left hand
  inline static Ref<IKanimation> IKMAGNET;  // the runner's hands of the loaded scene

  // ---- Scene points ----
  GameObject* positionRighHand = nullptr;
  GameObject* positionLeftHand = nullptr;
  GameObject* positionmangnetl = nullptr;  // where the right hand holds the magnet

  void OnCreate() override;  // publishes itself; hooks the hands into the model's Animator
  void OnDestroy() override;

  void SetIKnamCham();       // the right hand goes to the magnet point
  void Deleteikbay();        // both hands off, the right one kept while the magnet is on

 private:
  void PlaceHands();
  Ref<Animator> animator_;  // the Animator these hands belong to
};

}  // namespace lr
