#include "track/Shipmuving.h"

#include "platform/time.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kComesNear = 50.0f;    // the runner this far before the train starts it
constexpr float kLeftBehind = 80.0f;   // the runner this far past it stops it
constexpr float kRunnerSlow = 10.0f;   // at this speed or below trains stand

}  // namespace

void DriveTowardRunner(GameObject& train, float speed, float dt) {
  const Playermuving* runner = Playermuving::player.get();
  if (!runner || !Playermuving::isplay) return;
  const float at = runner->transform().position().z;
  const float z = train.transform().position().z;
  if (at > z - kComesNear && at < z + kLeftBehind && Playermuving::speedmuving > kRunnerSlow)
    train.transform().Translate({0.0f, 0.0f, -speed * dt}, Space::Self);
}

void Shipmuving::OnCreate() {
  con = &gameObject();
  alowmuving = true;
}

void Shipmuving::OnFrame() {
  if (con) DriveTowardRunner(*con, kSpeed, time().deltaTime);
}

}  // namespace lr
