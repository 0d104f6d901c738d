#pragma once
// Where the picture shows objects that move in physics steps (GameObject::SetInterpolated).
//
// Physics steps come at a fixed rate that is not the frame rate, so a pose read at drawing
// time holds still for some frames and jumps in others. An interpolated object is drawn
// between its pose before the last step and its pose now, by the fraction of a step the
// clock has run past that step: the picture runs one step behind the physics, evenly. The
// objects below an interpolated one are drawn with it. Only the drawing reads these; logic,
// contacts, the visibility hooks and the console keep the physics state.

#include "platform/math.h"
#include "platform/object.h"

namespace lr {

// A move this long between two steps is a teleport, drawn at once rather than glided.
inline constexpr float kTeleportDistance = 4.0f;

// The leftover of scaled time past the last physics step, as a fraction of a step (0 to 1).
float StepFraction(const World& world);

// The drawn pose of an interpolated object, as a matrix like Transform::localToWorld.
Mat4 DrawnPoseOf(const GameObject& interpolated, float fraction);

// What takes an interpolated object's physics pose to its drawn pose: the same matrix moves
// everything below it. Identity for an object that is not interpolated.
Mat4 DrawnCorrectionOf(const GameObject& object, float fraction);

// Any object's drawn local-to-world matrix: its nearest interpolated ancestor (itself
// included) decides; none, and it is drawn where it stands.
Mat4 DrawnLocalToWorld(const GameObject& object);

}  // namespace lr
