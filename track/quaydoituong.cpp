/*
 * Turns the object each frame in proportion to deltaTime: 0.02 s gives 1 degree.
 */
#include "track/quaydoituong.h"

#include "platform/time.h"

namespace lr {

namespace {

constexpr float kDegreesPerSecond = 50.0f;

}  // namespace

void quaydoituong::OnFrame() { transform().Rotate({0.0f, kDegreesPerSecond * time().deltaTime, 0.0f}); }

}  // namespace lr
