/*
 * Places and turns the run's camera on each physics step, and clears the flight flags once the
 * runner has come down. The position is copied from folowtofly, while the rotation eases toward
 * tagetlockat, so the two can stop independently. Bumps, dips and the revive effect are started by
 * calls from elsewhere, and each is skipped under reduced motion, apart from the bump's sound. The
 * flight flags live in Manageritem and are shared with the camera rig.
 */
#include "chaser_camera/Camerafolow.h"

#include <cmath>

#include "audio_settings/AccessSettings.h"
#include "audio_settings/Soundmanager.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/selection.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kLandedBelow = 4.1f;     // a flight is over once the runner is this low
constexpr float kFallingFaster = -1.0f;  // and coming down
constexpr float kTurnFromZ = -2.0f;      // behind this the camera is left as it stands
constexpr float kHighFlight = 12.0f;     // the camera stops turning this high in a long flight
constexpr float kShake[] = {0.2f, -0.2f, 0.2f, -0.2f, 0.2f, -0.2f};  // they add up to nothing
constexpr float kShakeStep = 0.02f;
constexpr int kDipFrames = 18;
constexpr float kDipStep = 0.1f;
constexpr Vec3 kReviveEffectOffset{0.0f, -2.0f, 5.0f};

}  // namespace

// ==== Hooks ===================================================================================

void Camerafolow::OnCreate() {
  camfolowplayer = this;
  allow = true;
  if (Camera* view = gameObject().GetComponent<Camera>()) {
    // Clears the distances of all layers first, so that kNearLayer alone carries one of its own.
    view->layerCullDistances.fill(0.0f);
    view->layerCullDistances[kNearLayer] = kNearLayerDistance;
  }
}

void Camerafolow::OnStart() {
  taget = world().Find("Player");
  tagetlockat = ActiveLookAt();
}

void Camerafolow::OnPhysicsStep() {
  if (!taget) return;
  const Vec3 runner = taget->transform().position();
  if (Playermuving::isplay) {
    if (Perencamera::isfolowwenstartnew && folowtofly) transform().SetPosition(folowtofly->transform().position());
    // A flight ends here, once the runner has come down from it.
    if (Manageritem::baycoin || Manageritem::baylongcoin) {
      Manageritem::giay = false;
      const Rigidbody* body = taget->GetComponent<Rigidbody>();
      const float fall = body ? body->velocity().y : 0.0f;
      // Both tests are needed, because a runner taking off is low as well. At height 4.0 a
      // vertical speed of -3 ends the flight and +5 does not. Without a Rigidbody the speed counts
      // as 0 and the flight is not ended here.
      if (runner.y <= kLandedBelow && fall < kFallingFaster) {
        Manageritem::baycoin = false;
        Manageritem::baylongcoin = false;
      }
    }
  }
  if (runner.z <= kTurnFromZ || !tagetlockat) return;
  if (Manageritem::baylongcoin && runner.y >= kHighFlight) return;
  const Vec3 look = tagetlockat->transform().position() - transform().position();
  // The look-at point practically on the camera (closer than 0.0001) gives no direction to turn
  // to.
  if (glm::dot(look, look) < 1e-8f) return;
  // Turns by a share of the remaining angle, so the motion slows as it closes in: at speed 1.5 a
  // step of 0.02 s covers 3% of it.
  transform().SetRotation(Slerp(transform().rotation(), LookRotation(look), speed * time().deltaTime));
}

// ==== Effects =================================================================================

Sequence Camerafolow::Effect() {
  if (Soundmanager* sounds = Soundmanager::soundmanager.get()) sounds->Playruang();
  if (ReducedMotion(services().store)) co_return;  // the rumble tells of the bump alone
  for (const float a : kShake) {
    transform().Translate({a, a, 0.0f}, Space::Self);
    co_await wait_seconds(kShakeStep);
  }
}

Sequence Camerafolow::dowcamwenFly() {
  if (!allow || ReducedMotion(services().store)) co_return;
  // Stays false through the dip and the second after it, so a call made meanwhile returns at once
  // and dips cannot stack.
  allow = false;
  for (int i = 0; i < kDipFrames; ++i) {
    transform().Translate({0.0f, -kDipStep, 0.0f}, Space::World);
    co_await wait_seconds(0.001f);
  }
  co_await wait_seconds(1.0f);
  allow = true;
}

void Camerafolow::Intanceectff() {
  if (ReducedMotion(services().store)) return;  // the revive's burst of light
  // The offset is added along the world's axes and does not turn with the camera.
  const Vec3 at = transform().position() + kReviveEffectOffset;
  child = world().Instantiate(Effects, at, transform().rotation(), &gameObject());
}

void Camerafolow::ShowShop3D() {
  if (Camera* view = gameObject().GetComponent<Camera>()) view->SetEnabled(true);
}

void Camerafolow::HideShop3D() {
  if (Camera* view = gameObject().GetComponent<Camera>()) view->SetEnabled(false);
}

}  // namespace lr
