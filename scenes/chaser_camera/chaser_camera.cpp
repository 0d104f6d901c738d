#include "scenes/chaser_camera/chaser_camera.h"

#include <string>

#include "chaser_camera/Camerafolow.h"
#include "chaser_camera/IkEmty.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "chaser_camera/folow.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "scenes/chaser_camera/police.h"
#include "scenes/chaser_camera/rig.h"
#include "scenes/models/model_kit.h"

namespace scenes::chaser_camera {

using lr::GameObject;
using lr::Vec3;

namespace {

constexpr float kCharacterBelowRunner = 1.0f;  // the character's soles, below the runner's centre
constexpr float kRigHeight = 3.0f;
constexpr float kRigBehind = 5.0f;
constexpr float kChaserBehind = 20.0f;
constexpr float kSubjectHeight = -0.3f;  // the camera keeps the runner's middle in sight
constexpr float kSubjectRadius = 0.46f;  // and her body around it: the capsule's radius

// Components go on after the parts they take at creation, so that the same order works
// while a scene is built and in a scene already running.
void BuildChaser(lr::World& world, const ChaserCameraSetup& setup, ChaserCamera& out) {
  GameObject& chaser = world.CreateObject("emty");
  const Vec3 feet = setup.runnerStart - Vec3(0.0f, kCharacterBelowRunner, 0.0f);
  chaser.transform().SetPosition(feet - Vec3(0.0f, 0.0f, kChaserBehind));
  chaser.SetInterpolated(true);  // follows the runner's steps
  chaser.SetFadesInFront(true);  // close behind her for the first seconds of a run
  GameObject& police = BuildPolice(world, chaser);
  police.SetActive(false);
  lr::Animator& animator = chaser.AddComponent<lr::Animator>(MakePoliceController());
  RigPoliceArms(animator);
  chaser.AddComponent<lr::folow>();
  lr::IkEmty& hands = chaser.AddComponent<lr::IkEmty>();
  hands.positionmangnetl = setup.grabChinh;
  hands.positionmangnetlgirl = setup.grabGirl;
  hands.positionmangnetlgau = setup.grabGau;
  chaser.AddComponent<lr::emty>();
  out.chaser = &chaser;
  out.police = &police;
}

void BuildRig(lr::World& world, const ChaserCameraSetup& setup, ChaserCamera& out) {
  GameObject& rig = world.CreateObject("camerafolow");
  const Vec3 feet = setup.runnerStart - Vec3(0.0f, kCharacterBelowRunner, 0.0f);
  rig.transform().SetPosition(feet + Vec3(0.0f, kRigHeight, -kRigBehind));
  rig.SetInterpolated(true);  // follows the runner in the physics steps
  GameObject& point = models::AddPart(world, rig, "folowtofly", kFollowPoint);
  GameObject& camera = models::AddPart(world, rig, std::string(kRigCamera), kMenuView);
  camera.transform().LookAt(feet + Vec3(0.0f, 1.2f, 0.0f));
  camera.SetInterpolated(true);  // turns towards the runner in the physics steps
  lr::Camera& view = camera.AddComponent<lr::Camera>();
  view.subject = world.FindIncludingHidden("Player");
  view.subjectHeight = kSubjectHeight;
  view.subjectRadius = kSubjectRadius;
  view.fieldOfView = 60.0f;
  view.farClipPlane = 300.0f;
  view.clearColour = {0.72f, 0.84f, 0.95f, 1.0f};
  view.depth = 1.0f;
  out.reviveEffect = RegisterReviveEffect(world);
  lr::Camerafolow& follow = camera.AddComponent<lr::Camerafolow>();
  follow.folowtofly = &point;
  follow.Effects = out.reviveEffect;

  out.flightEffect = &BuildFlightEffect(world, rig);
  lr::Animator& animator = rig.AddComponent<lr::Animator>(MakeRigController());
  animator.SetApplyRootMotion(false);
  lr::Perencamera& perencamera = rig.AddComponent<lr::Perencamera>();
  perencamera.EffctsFly = out.flightEffect;
  perencamera.height = kRigHeight;
  animator.BindEvent(std::string(kRunStartEvent), [&perencamera] { perencamera.playallgame(); });
  out.rig = &rig;
  out.camera = &camera;
  out.folowtofly = &point;
}

}  // namespace

ChaserCamera BuildChaserAndCamera(lr::World& world, const ChaserCameraSetup& setup) {
  ChaserCamera out;
  BuildChaser(world, setup, out);
  BuildRig(world, setup, out);
  return out;
}

}  // namespace scenes::chaser_camera
