#pragma once
// The chaser and the camera of the game scene: the guard with his follow and hands, the
// camera rig with its start animation, and the following camera with its effects.
//
// Call it from the game scene's builder after the profile store, the scene selections
// (`GameManager`) and the runner, which the components find when they start: the active
// character from `GameManager::instance` (its model, look-at and neck points), the runner as
// the object named "Player". Nothing else of the scene is needed. The scene's own camera,
// if it has one, goes: this one is the main camera.

#include "platform/math.h"
#include "platform/world.h"

namespace scenes::chaser_camera {

struct ChaserCameraSetup {
  lr::Vec3 runnerStart{0.0f, 0.8f, 0.0f};  // where the runner stands when the scene loads
  // Where the guard's hands grab each character (`IkEmty`'s points): the character models'
  // "positionmangnetl", "positionmangnetlgirl", "positionmangnetlgau". The girl's is
  // replaced by her neck point when the guard starts. Each may be null (no reach).
  lr::GameObject* grabChinh = nullptr;
  lr::GameObject* grabGirl = nullptr;
  lr::GameObject* grabGau = nullptr;
};

struct ChaserCamera {
  lr::GameObject* chaser = nullptr;      // "emty": emty, folow, IkEmty and the guard's Animator
  lr::GameObject* police = nullptr;      // the guard's body (hidden until he runs in)
  lr::GameObject* rig = nullptr;         // "camerafolow": Perencamera and its Animator
  lr::GameObject* camera = nullptr;      // "maincamera": Camerafolow and the Camera
  lr::GameObject* folowtofly = nullptr;  // the rig's point where the camera sits
  lr::GameObject* flightEffect = nullptr;
  const lr::ObjectTemplate* reviveEffect = nullptr;
};

ChaserCamera BuildChaserAndCamera(lr::World& world, const ChaserCameraSetup& setup = {});

}  // namespace scenes::chaser_camera
