/*
 * Each frame puts the object at the model's x and z, at one of two fixed heights.
 */
#include "track/shader.h"

#include "audio_settings/GameManager.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

// Just under 4.1, the runner's centre height when standing on a roof.
constexpr float kRunnerHigh = 4.0f;
constexpr float kOnRoofs = 3.0f;
constexpr float kOnGround = -0.15f;

}  // namespace

void shader::OnCreate() {
  // Without a manager, model stays null and OnFrame does nothing.
  if (const GameManager* manager = GameManager::instance.get()) model = manager->currentPlayer();
}

void shader::OnFrame() {
  const Playermuving* runner = Playermuving::player.get();
  if (!runner || !model) return;
  const Vec3 at = model->transform().position();
  transform().SetPosition({at.x, runner->transform().position().y > kRunnerHigh ? kOnRoofs : kOnGround, at.z});
}

}  // namespace lr
