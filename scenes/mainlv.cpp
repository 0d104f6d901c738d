/*
 * Assembles the whole game scene in one pass, from profile and sound through runner, chaser and
 * track to the interface. Later steps use what earlier ones made, either through returned pointers
 * or by looking an object up by name, so the order of calls in the entry function is part of its
 * logic. The helpers above it each add one self-contained group of objects to the world.
 */
#include "scenes/mainlv.h"

#include "audio_settings/GameManager.h"
#include "audio_settings/Soundmanager.h"
#include "economy/managerdata.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "player/SwipeControls.h"
#include "player/input.h"
#include "services/fbmanager.h"
#include "scenes/chaser_camera/chaser_camera.h"
#include "scenes/models/runner_models.h"
#include "scenes/runner.h"
#include "scenes/sounds/sounds.h"
#include "scenes/screens/interface.h"
#include "scenes/track/intro.h"
#include "scenes/track/track.h"

namespace scenes {

using namespace lr;

namespace {

// Shared by the runner and the chaser's setup, so both agree on where the run begins.
constexpr Vec3 kRunnerStart{0.0f, 0.8f, 0.0f};

// The light, the fog and the sky.
void BuildLook(World& world) {
  RenderSettings& look = world.CreateObject("lighting").AddComponent<RenderSettings>();
  look.fog = true;
  look.fogColour = {0.72f, 0.84f, 0.95f};
}

// The profile store comes first: everything after it reads the profile when created.
void BuildProfile(World& world) { world.CreateObject("managerdata").AddComponent<managerdata>(); }

void BuildSound(World& world) {
  GameObject& manager = world.CreateObject("Soundmanager");
  manager.AddComponent<Soundmanager>();
  sounds::BuildSoundSources(world, manager);
}

// Distant dressing on both sides of the track, one look per environment: a city skyline,
// green hills, a pine forest. Hidden until an environment is chosen.
std::vector<GameObject*> BuildEnvironment(World& world, int which) {
  // `which` indexes this table directly and must be 0, 1 or 2; the same number picks the colour
  // and the kind of piece below.
  static const char* const names[] = {"enviormentcity", "enviormenthills", "enviormentforest"};
  GameObject& root = world.CreateObject(names[which]);
  const MaterialHandle colour = MakeMaterial(which == 0   ? Vec4{0.55f, 0.58f, 0.68f, 1.0f}
                                             : which == 1 ? Vec4{0.42f, 0.62f, 0.36f, 1.0f}
                                                          : Vec4{0.16f, 0.4f, 0.24f, 1.0f});
  for (int i = 0; i < 24; ++i) {
    for (const float side : {-1.0f, 1.0f}) {
      // Heights repeat in a fixed pattern from 6 to 18, shifted on the right so the two sides
      // don't match. For i = 1 the left gets 7 % 5 = 2, so 12, and the right 10 % 5 = 0, so 6.
      const float height = 6.0f + static_cast<float>((i * 7 + (side > 0 ? 3 : 0)) % 5) * 3.0f;
      GameObject& piece = world.CreateObject("enviormentpiece", &root);
      // Pieces stand 25 apart, from 20 behind the start to 555 ahead.
      const float z = -20.0f + static_cast<float>(i) * 25.0f;
      if (which == 0) {
        // Raised by half its height and sunk 0.2, so the base stays just below ground whatever the
        // height.
        piece.transform().SetPosition({side * 22.0f, height * 0.5f - 0.2f, z});
        piece.AddComponent<MeshRenderer>(MakeBox({8.0f, height, 10.0f}), colour);
      } else if (which == 1) {
        // The sphere's centre is near ground level, so only its upper half shows as a hill.
        piece.transform().SetPosition({side * 30.0f, -0.2f, z});
        piece.AddComponent<MeshRenderer>(MakeSphere(height * 0.8f), colour);
      } else {
        piece.transform().SetPosition({side * 18.0f, height * 0.5f - 0.2f, z});
        piece.AddComponent<MeshRenderer>(MakeCylinder(1.8f, height), colour);
      }
    }
  }
  // The pieces are children of the root, so this one entry is enough to show or hide the whole
  // environment.
  return {&root};
}

// The scene's selections: the active character and the environments.
void BuildSelections(World& world, const models::RunnerModels& m) {
  GameObject& object = world.CreateObject("GameManager");
  GameManager& manager = object.AddComponent<GameManager>();
  AddSelectionPoints(world, manager, m);
  manager.Enviorment1 = BuildEnvironment(world, 0);
  manager.Enviorment2 = BuildEnvironment(world, 1);
  manager.Enviorment3 = BuildEnvironment(world, 2);
  Enviorment& shown = world.CreateObject("Enviorment").AddComponent<Enviorment>();
  // Takes the first root of each list, so the lists must not be empty. Keep the same order in both
  // places, or a selection would mean different scenery in each.
  shown.Enviorments = {manager.Enviorment1[0], manager.Enviorment2[0], manager.Enviorment3[0]};
  // Kept across loads, so built with the first load only.
  if (!world.FindIncludingHidden("DonDestroi")) world.CreateObject("DonDestroi").AddComponent<DonDestroi>();
}

void BuildInput(World& world) {
  world.CreateObject("SwipeControls").AddComponent<SwipeControls>();
  world.CreateObject("input").AddComponent<input>();
}

}  // namespace

void BuildMainlv(World& world) {
  BuildProfile(world);
  world.CreateObject("fbmanager").AddComponent<fbmanager>();
  BuildLook(world);
  BuildSound(world);
  world.CreateObject("Manageritem").AddComponent<Manageritem>();
  const models::RunnerModels runner = BuildRunner(world, kRunnerStart);
  BuildSelections(world, runner);
  // The chaser needs the three characters' magnet points as places to grab, so the runner has to
  // be built first.
  chaser_camera::ChaserCameraSetup chase;
  chase.runnerStart = kRunnerStart;
  chase.grabChinh = runner.nvchinh.magnetPoint;
  chase.grabGirl = runner.nvgirl.magnetPoint;
  chase.grabGau = runner.nvgau.magnetPoint;
  chaser_camera::BuildChaserAndCamera(world, chase);
  BuildInput(world);
  track::BuildTrack(world);
  // Dereferenced without a check: an object named "Player" must exist by this point, whether or
  // not it is shown.
  GameObject& runnerObject = *world.FindIncludingHidden("Player");
  track::BuildRunnerVolumes(world, runnerObject);
  track::BuildIntroSet(world);
  // The template is looked up once, here, so it must be registered before this line for the runner
  // to receive it.
  runnerObject.GetComponent<Playermuving>()->destroicoin = world.FindTemplate("destroicoin");
  screens::BuildInterface(world);
}

}  // namespace scenes
