#pragma once
// The camera rig's animation and the camera's effects.
//
// The rig's Animator moves the following camera (its child "maincamera") and nothing else:
// "idle" holds the menu view; "play" plays "start", which swings the camera from the menu
// view to its place behind the runner and, on the way, calls the rig's `playallgame` (the
// clip event "playallgame", bound by the scene). "again" goes back to the menu view.

#include <memory>
#include <string_view>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/world.h"

namespace scenes::chaser_camera {

inline constexpr std::string_view kRigCamera = "maincamera";
inline constexpr std::string_view kRunStartEvent = "playallgame";

// Camera places relative to the rig (the rig stands 3 above and 5 behind the runner's
// character once following).
inline const lr::Vec3 kMenuView{0.4f, -1.3f, -6.5f};    // in front of the character's menu pose
inline const lr::Vec3 kFollowPoint{0.0f, 1.4f, -0.6f};  // `folowtofly`: high enough to see over the guard
inline constexpr float kStartLength = 1.2f;             // the swing behind the runner
// Where in the swing the run starts: after the flow has set the run going (0.8 s after its
// start button, whose sequence raises "play" at 0.3 s).
inline constexpr float kRunStartAt = 0.65f;

std::shared_ptr<const lr::AnimatorController> MakeRigController();

// The flight effect: streaks of light around the view, hidden. A child of the rig.
lr::GameObject& BuildFlightEffect(lr::World& world, lr::GameObject& rig);

// The revive effect, created in front of the camera: a burst of light that removes itself.
const lr::ObjectTemplate* RegisterReviveEffect(lr::World& world);

}  // namespace scenes::chaser_camera
