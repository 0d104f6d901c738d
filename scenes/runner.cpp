#include "scenes/runner.h"

#include "audio_settings/GameManager.h"
#include "chaser_camera/IKanimation.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "player/Playermuving.h"

namespace scenes {

using namespace lr;

Playermuving& BuildRunnerBody(World& world, Vec3 start) {
  GameObject& checkdie = world.CreateObject("checkdie");
  checkdie.transform().SetPosition(start);

  GameObject& runner = world.CreateObject("Player");
  runner.SetTag("Player");
  runner.transform().SetPosition(start);
  runner.SetInterpolated(true);  // moved by the physics and in its steps
  Rigidbody& body = runner.AddComponent<Rigidbody>();
  body.SetFreezeRotation(true);
  body.SetContinuousCollision(true);
  runner.AddComponent<CapsuleCollider>(kStandingShape.center, kStandingShape.radius, kStandingShape.height);
  Playermuving& p = runner.AddComponent<Playermuving>();
  GameObject& head = world.CreateObject("head", &runner);
  head.transform().SetLocalPosition({0.0f, 0.7f, 0.0f});
  p.checkdie = &checkdie;
  return p;
}

models::RunnerModels BuildRunner(World& world, Vec3 start) {
  Playermuving& p = BuildRunnerBody(world, start);
  models::RunnerModels m = models::BuildRunnerModels(world, p.gameObject());
  // The characters wait in the menu pose, where the menu camera frames them; a run puts the
  // chosen one under the runner.
  for (const models::Character c : models::kCharacters)
    m.character(c).root->transform().SetPosition(kMenuPose);
  models::AttachToRunner(m, p);
  // The hands of each model: on the jetpack's grips, the right one on the magnet while it is
  // held. Only the shown model's hands come alive, so the one in use is the published one.
  for (const models::Character c : models::kCharacters) {
    const models::CharacterParts& parts = m.character(c);
    IKanimation& hands = parts.root->AddComponent<IKanimation>();
    hands.positionRighHand = m.baycao.gripR;
    hands.positionLeftHand = m.baycao.gripL;
    hands.positionmangnetl = parts.magnetPoint;
  }
  return m;
}

void AddSelectionPoints(World& world, GameManager& selections, const models::RunnerModels& m) {
  // The points follow each model without being the model: the selection shows its entry of
  // `Players`, while the runner shows the profile's character, and the two choices come from
  // different keys of the profile. Showing a point never puts a second character on screen.
  // The starting character comes first, so a profile with no stored index follows the model
  // the runner shows: the camera, the guard and the shadow follow entry 0.
  constexpr models::Character kSelectionOrder[] = {models::Character::Girl, models::Character::Chinh,
                                                    models::Character::Bear};
  for (const models::Character c : kSelectionOrder) {
    const models::CharacterParts& parts = m.character(c);
    selections.Players.push_back(&world.CreateObject("playerpoint", parts.root));
    selections.LookAt.push_back(parts.lookAt);
    selections.Neck.push_back(parts.neck);
  }
}

}  // namespace scenes
