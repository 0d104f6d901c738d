#pragma once
// The chaser's model: a railway guard in a navy uniform and peaked cap, built from simple
// meshes, with the animation that runs him, jumps him and has him hold the runner.
//
// The model stands with its soles at its own y = 0, about 1.9 tall, facing +z. Every part
// object sits at its joint. Part paths below the chaser's object (the Animator's object):

#include <memory>
#include <string_view>

#include "platform/animation.h"
#include "platform/world.h"

namespace scenes::chaser_camera {

inline constexpr std::string_view kPolice = "police";  // the body the chaser shows and hides
inline constexpr std::string_view kHips = "police/hips";
inline constexpr std::string_view kBody = "police/hips/body";
inline constexpr std::string_view kHead = "police/hips/body/head";
inline constexpr std::string_view kUpperArmL = "police/hips/body/upperArmL";
inline constexpr std::string_view kForearmL = "police/hips/body/upperArmL/forearmL";
inline constexpr std::string_view kHandL = "police/hips/body/upperArmL/forearmL/handL";
inline constexpr std::string_view kUpperArmR = "police/hips/body/upperArmR";
inline constexpr std::string_view kForearmR = "police/hips/body/upperArmR/forearmR";
inline constexpr std::string_view kHandR = "police/hips/body/upperArmR/forearmR/handR";
inline constexpr std::string_view kThighL = "police/hips/thighL";
inline constexpr std::string_view kShinL = "police/hips/thighL/shinL";
inline constexpr std::string_view kThighR = "police/hips/thighR";
inline constexpr std::string_view kShinR = "police/hips/thighR/shinR";

inline constexpr float kPoliceHipsHeight = 0.95f;

// States: "idle" (standing, the default), "run", "jump", "cut" (holding the runner). "play"
// starts the run and he keeps running until he jumps or holds the runner; "jump" and "cut"
// play their states from anywhere ("cut" first) and go back to running once false.
std::shared_ptr<const lr::AnimatorController> MakePoliceController();

// Builds the model as the child "police" of `chaser`, shown; the caller hides it.
lr::GameObject& BuildPolice(lr::World& world, lr::GameObject& chaser);

// Both arms of the chaser's Animator set up for his hands' reach.
void RigPoliceArms(lr::Animator& animator);

}  // namespace scenes::chaser_camera
