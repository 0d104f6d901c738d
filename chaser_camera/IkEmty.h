#pragma once
// The chaser's hands: each animation step both hands reach for the point on the runner that
// suits the current character, each with its own weight (0 = the clip's pose, 1 = on the
// point). The chaser's Animator needs both arms set (Animator::SetArm).

#include "platform/object.h"

namespace lr {

class Animator;

class IkEmty : public Component {
 public:
  // ---- Run-wide state ----
  inline static float iklegth = 0.0f;   // weight of the left hand
  inline static float iklegth1 = 0.0f;  // weight of the right hand
  inline static Ref<IkEmty> IKMAGNET;   // the chaser's hands of the loaded scene

  // ---- Scene points on the runner, one per character ----
  GameObject* positionmangnetl = nullptr;      // "nvchinh"
  GameObject* positionmangnetlgirl = nullptr;  // "nvgirl" (the active character's neck once started)
  GameObject* positionmangnetlgau = nullptr;   // "nvgau"
  GameObject* maintaget = nullptr;             // where both hands aim

  void OnCreate() override;  // publishes itself; hooks the hands into the chaser's Animator
  void OnStart() override;   // the neck point; the point for the current character
  void OnDestroy() override;

  void sEttaget();           // chooses `maintaget` for the profile's current character

 private:
  void PlaceHands();         // each animation step, on the clip's pose
  Ref<Animator> animator_;  // the Animator these hands belong to
};

}  // namespace lr
