#pragma once
// The runner's animation: one controller shared by the three characters, whose parts carry
// the same names, with a state and clip for every bool parameter the runner sets, and the
// arm rig its hand reaching uses.
//
// Setting a parameter true plays its state; setting it false goes back to running, or to the
// menu idle while "play" is false. When several are true the strongest wins, in this order:
// "cut", "die", "cash", "again", "flylong", "bay", "downhavevan", "nam", "touchship", the
// four lane changes, "jump". "van" and "rungiay" choose how the runner runs ("van" over
// "rungiay"). "down" is the landing: it stays true on the ground, so only the end of a jump
// plays it. No clip moves the model object itself, so root motion may be on or off.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation.h"

namespace scenes::models {

// ---- Part paths below a character model --------------------------------------------------
inline constexpr std::string_view kHips = "hips";
inline constexpr std::string_view kBody = "hips/body";
inline constexpr std::string_view kHead = "hips/body/head";
inline constexpr std::string_view kUpperArmL = "hips/body/upperArmL";
inline constexpr std::string_view kForearmL = "hips/body/upperArmL/forearmL";
inline constexpr std::string_view kHandL = "hips/body/upperArmL/forearmL/handL";
inline constexpr std::string_view kUpperArmR = "hips/body/upperArmR";
inline constexpr std::string_view kForearmR = "hips/body/upperArmR/forearmR";
inline constexpr std::string_view kHandR = "hips/body/upperArmR/forearmR/handR";
inline constexpr std::string_view kThighL = "hips/thighL";
inline constexpr std::string_view kShinL = "hips/thighL/shinL";
inline constexpr std::string_view kFootL = "hips/thighL/shinL/footL";
inline constexpr std::string_view kThighR = "hips/thighR";
inline constexpr std::string_view kShinR = "hips/thighR/shinR";
inline constexpr std::string_view kFootR = "hips/thighR/shinR/footR";

inline constexpr float kHipsHeight = 0.9f;  // the hips' rest height above the feet

// ---- States ----------------------------------------------------------------------------------
inline constexpr std::string_view kMenuIdleState = "idle";   // standing in the menu, shaking the spray can
inline constexpr std::string_view kBoardJumpState = "jumpvan";  // "jump" while "van": the feet stay on the board
// Every other state is named after its parameter ("play" is the run, "van" the board ride).

// ---- Building ----------------------------------------------------------------------------------
const std::vector<std::string_view>& RunnerParameters();                  // the 18 bool parameters
std::shared_ptr<const lr::AnimatorController> MakeRunnerController();     // states, clips and transitions
void RigArms(lr::Animator& animator);                                      // both arms set up for hand reaching

}  // namespace scenes::models
