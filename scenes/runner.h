#pragma once
// The runner as every scene with a run builds it: the object "Player" with its body, standing
// capsule, `Playermuving`, its companion `checkdie`, its head and everything it carries (the
// three characters in the menu pose, boards, props, the hands' reaching), and the selection
// points that follow each model. The game scene and the test worlds build it with these.

#include "platform/math.h"
#include "scenes/models/runner_models.h"

namespace lr {
class GameManager;
class Playermuving;
class World;
}  // namespace lr

namespace scenes {

// The runner standing at `start`; call it while building the scene.
models::RunnerModels BuildRunner(lr::World& world, lr::Vec3 start);
// Only its body: `checkdie`, "Player" with its body, standing capsule, `Playermuving` and
// "head", carrying nothing yet (a test world hangs its own stand-in characters on it).
lr::Playermuving& BuildRunnerBody(lr::World& world, lr::Vec3 start);

// The scene selections' `Players`, `LookAt` and `Neck`, one entry a model: the starting
// character first.
void AddSelectionPoints(lr::World& world, lr::GameManager& selections, const models::RunnerModels& m);

}  // namespace scenes
