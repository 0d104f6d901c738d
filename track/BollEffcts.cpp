/*
 * Creation schedules the object's own removal, so the frame hook only grows and tumbles it and
 * keeps no timer.
 */
#include "track/BollEffcts.h"

#include "platform/time.h"
#include "platform/world.h"

namespace lr {

namespace {

constexpr float kLife = 1.0f;
constexpr float kTumbleDegrees = 5.0f;  // each frame

}  // namespace

void BollEffcts::OnCreate() { world().Destroy(&gameObject(), kLife); }

void BollEffcts::OnFrame() {
  transform().SetLocalScale(transform().localScale() + Vec3(speed * time().deltaTime));
  // Not scaled by frame time: 60 frames a second make 300 degrees about each axis.
  transform().Rotate(Vec3(kTumbleDegrees));
}

}  // namespace lr
