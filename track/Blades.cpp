/*
 * Orbits the object around `centerpoint` by elapsed time, 2 degrees in a 0.02 s frame; without one
 * it stays put.
 */
#include "track/Blades.h"

#include "platform/time.h"

namespace lr {

namespace {

constexpr float kDegreesPerSecond = 100.0f;

}  // namespace

void Blades::OnFrame() {
  if (centerpoint) transform().RotateAround(centerpoint->transform().position(), kUp, kDegreesPerSecond * time().deltaTime);
}

}  // namespace lr
