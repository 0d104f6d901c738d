#pragma once
// Two-bone reaching: bends an upper arm and forearm so that the hand comes to a point.

#include "platform/math.h"

namespace lr {

class Transform;

// Turns `upper` and `fore` (world rotations) so that `hand` reaches `goal`, or comes as
// close as the arm's length allows. The elbow bends in the plane it bends in already; a
// straight arm bends about `bendHint`.
void ReachTwoBone(Transform& upper, Transform& fore, const Transform& hand, Vec3 goal, Vec3 bendHint);

}  // namespace lr
