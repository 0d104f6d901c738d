#pragma once
// Everything the runner carries, built below the runner object in one call: the three
// characters with their boards and props, and the props shared by all three. AttachToRunner
// then hands them to the runner component, which shows the profile's character and board.
//
// The tree below the runner, in this order (hidden objects marked *; the runner's origin
// is its capsule's centre, 1 above the ground):
//
//   nvchinh*            the boy's model, at (0, -1, 0) turned by the menu yaw: soles on the ground
//   nvgirl*             an empty object at the runner's origin holding the girl's model:
//     Boy                 placed as the others
//   nvgau*              the bear's model
//   giayleft* giayrigh* the super sneakers, until the runner fits them to the chosen feet
//   baycao*             the jetpack, on the back at chest height (0, 0.36, -0.27),
//                       with grips "gripL", "gripR": the hands' goals in a jetpack flight
//   itemeffct*          the pickup flash, (0, 0.3, 0)
//   downvan*            the board left on the ground in a roll, (0, -1, 0), holding
//     vantranformdown     the three boards, top face 0.1 above the ground
//
// Each model (root "nvchinh", "Boy" or "nvgau", with an Animator playing the shared runner
// controller) holds:
//   hips/body/...       the parts the clips move (runner_animation.h); "head" is one of them
//   van* / vangirl* / vangau*   its board holder at the soles, holding "vanchinh" (shown),
//                       "vantron"* and "vancamap"*: the runner's `van`, `vangirl`, `vangau`
//                       and `vantranform`, `vantranformgirl`, `vantranformgau` alike
//   hips/thighL/shinL/footL/footpointL, .../footR/footpointR   the sneakers' foot points
//   hips/body/positionmangnetl (girl: ...girl, bear: ...gau)  the magnet's grip, holding
//     magnet* / magnet1* / magnet2*
//   hips/body/baycaodai* / baycaodai1* / baycaodai2*           the long-flight jetpack
//   hips/body/.../handR/biinhxit / biinhxit1 / biinhxit2      the menu's spray can (shown)
//   hips/body/neck      where the chaser grabs (the scene selections' `Neck`)
//   lookat              chest height, where the camera looks (the scene selections' `LookAt`)
//
// Left to the scene: the runner's body, capsule, `checkdie`, the side probes `Rightcheck` and
// `LeftCheck`, the coin effect `destroicoin` and `tranformlimzcheckjump`. The runner takes
// `head` as the first object named "head" below it, depth first: a scene that wants its own
// "head" object creates it below the runner before these models, else it is the boy's head.

#include <memory>

#include "platform/animation.h"
#include "platform/world.h"
#include "scenes/models/boards.h"
#include "scenes/models/characters.h"
#include "scenes/models/props.h"

namespace lr {
class Playermuving;
}

namespace scenes::models {

struct RunnerModels {
  std::shared_ptr<const lr::AnimatorController> controller;  // shared by the three models
  CharacterParts nvchinh;
  CharacterParts nvgirl;  // the entry "nvgirl" around the model "Boy"
  CharacterParts nvgau;
  lr::GameObject* giayleft = nullptr;   // hidden
  lr::GameObject* giayrigh = nullptr;   // hidden
  Jetpack baycao;                       // hidden; its grips are the hands' goals in a jetpack flight
  lr::GameObject* itemeffct = nullptr;  // hidden
  DownBoard downvan;                    // hidden, with the holder "vantranformdown"

  const CharacterParts& character(Character c) const;  // by the profile's character
};

// Builds the tree above below `runner`. Call it while building the scene, before the runner
// component's creation hook runs.
RunnerModels BuildRunnerModels(lr::World& world, lr::GameObject& runner, float menuYaw = kMenuYaw);

// Fills the runner component's scene fields from the built models: `Allplayer`, the board
// holders and boards, `downvan`, the foot points, the shoes, jetpacks, magnets, the pickup
// flash and the menu props. The fields listed above as the scene's are left as they are.
void AttachToRunner(const RunnerModels& models, lr::Playermuving& runner);

}  // namespace scenes::models
