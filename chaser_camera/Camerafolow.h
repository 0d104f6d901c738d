#pragma once
// The following camera: sits on a point of the rig during a run and turns toward the
// character's look-at point; shakes on bumps, dips when a flight starts, and ends a flight
// once the runner has come down.
//
// Scene data. The camera's object carries this component and a Camera; the runner is the
// object named "Player". `folowtofly` and the `Effects` template come from the scene.

#include "platform/object.h"

namespace lr {

struct ObjectTemplate;

class Camerafolow : public Component {
 public:
  // ---- Run-wide state ----
  inline static Ref<Camerafolow> camfolowplayer;  // the camera of the loaded game scene
  inline static float speed = 1.5f;               // turning rate toward the look-at point

  static constexpr int kNearLayer = 10;           // objects on it are drawn only nearby
  static constexpr float kNearLayerDistance = 15.0f;

  // ---- Scene references ----
  GameObject* taget = nullptr;        // the runner (taken at start)
  GameObject* tagetlockat = nullptr;  // the active character's look-at point (taken at start)
  GameObject* folowtofly = nullptr;   // the rig's point where the camera sits while following
  const ObjectTemplate* Effects = nullptr;  // the revive effect
  GameObject* child = nullptr;        // the last effect created
  bool allow = true;                  // a flight dip may start

  // ---- Hooks ----
  void OnCreate() override;        // publishes itself; the near layer's cull distance
  void OnStart() override;         // takes the runner and the look-at point
  void OnPhysicsStep() override;   // position, the flight-end test, turning

  // ---- Effects ----
  Sequence Effect();               // shake: six small moves that end where they began
  Sequence dowcamwenFly();         // 1.8 down when a flight starts high
  void Intanceectff();             // the revive effect, in front of the camera
  void ShowShop3D();               // camera on (the 3D shop's controls)
  void HideShop3D();               // camera off
};

}  // namespace lr
