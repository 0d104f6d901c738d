// The runner's solid contacts: landings, stumbles and crashes told apart by the other
// object's tag and by height; the crash, the catch poses, the revive and the reset at the end
// of a run.

#include <algorithm>
#include <string_view>

#include "audio_settings/Soundmanager.h"
#include "chaser_camera/Camerafolow.h"
#include "chaser_camera/IKanimation.h"
#include "chaser_camera/IkEmty.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"
#include "player/Playermuving_local.h"
#include "track/Makesupway.h"

namespace lr {

using runner::Flying;

namespace {

constexpr float kLowEnough = 5.0f;      // a contact below this ends the hold after a flight
constexpr float kHighUp = 7.0f;         // contacts from here up (flights) are only landings
constexpr float kCameraAfterDeath = 3.0f;
constexpr float kReviveLift = 4.0f;
constexpr Vec3 kFacingChaser{0.0f, 180.0f, 0.0f};
constexpr Vec3 kCaughtOffset{-0.5f, -1.0f, -0.6f};  // the model, from the runner, in the guard's hands
constexpr int kCaughtPoseTries = 10;

bool IsFront(std::string_view tag) { return tag == "die" || tag == "death"; }
bool IsSide(std::string_view tag) { return tag == "ship" || tag == "shipnotdie" || tag == "thanhchan" || tag == "cau"; }

}  // namespace

// ==== Small parts =============================================================================

void Playermuving::SetCapsule(bool enabled) {
  if (CapsuleCollider* c = capsule()) c->SetEnabled(enabled);
}

void Playermuving::SetColliders(bool enabled) {
  SetCapsule(enabled);
  if (!head) return;
  if (Collider* c = head->GetComponent<Collider>()) c->SetEnabled(enabled);
}

void Playermuving::SetMass(float mass) {
  if (rb) rb->SetMass(mass);
}

void Playermuving::SetModelRotation(Vec3 degrees) {
  if (playermodol) playermodol->transform().SetEulerAngles(degrees);
}

void Playermuving::ShakeCamera() {
  if (Camerafolow* camera = Camerafolow::camfolowplayer.get()) camera->StartSequence(camera->Effect());
}

void Playermuving::CountStumble() {
  emty* chaser = emty::emtyplayer.get();
  if (!chaser) return;
  chaser->startatact();
  chaser->StartSequence(chaser->alowcalltheactact());
  chaser->StartSequence(chaser->animationrunplay());
}

// ==== Contacts ================================================================================

// Flights are read as the contact begins: a side bump that ends a long flight still does not
// bring the chaser, as a bump during any flight never does.
void Playermuving::OnContactBegin(const Contact& contact) {
  if (!isplay || !contact.other) return;
  const std::string& tag = contact.other->tag();
  const float y = position().y;
  const bool flying = Flying();
  const bool side = IsSide(tag);

  if (y < kLowEnough) delayleftright = false;
  alowjupm = true;
  SetAnimBool("down", true);
  if (tag == "wall") runamin();
  if (y >= kHighUp) return;

  if (tag == "mai") {
    runamin();
    Manageritem::baycoin = false;
  }
  if (IsFront(tag)) {
    if (Soundmanager* sounds = Soundmanager::soundmanager.get()) sounds->PlayPoliceSound();
    if (!flying) {
      Show(downvan, false);
      if (Manageritem::van) {
        StartSequence(checkhaveitemvan());
      } else {
        ExitAllItem();
        ShakeCamera();
        CountStumble();
        enterthedie();
      }
    }
  }
  if (side) {
    ShakeCamera();
    StartSequence(delayanimationwentouchtheship());
    SetVelocity(Vec3(0.0f));
    SetVelocity({-lastvectoryx, 0.0f, 0.0f});
    if (lastvectoryx > 0.0f) StartSequence(backlastpositionright());
    if (lastvectoryx < 0.0f) StartSequence(backlastpositionleft());
    touchtheship = true;
  }
  if (side || tag == "headship") {
    Manageritem::baylongcoin = false;
    if (!Manageritem::van) StartSequence(backtotruposison());
  }
  if (side) StartSequence(checkhaveitemvan());
  if (tag == "upcamera") {
    backtodie();
    SetUseGravity(false);
    HoldOnRamp();
  }
  if (side && !flying && emty::emtyplayer && emty::alowcallhere) {
    if (Soundmanager* sounds = Soundmanager::soundmanager.get()) sounds->PlayPoliceSound();
    if (!Manageritem::van) CountStumble();
  }
}

void Playermuving::OnContactStay(const Contact& contact) {
  if (!contact.other) return;
  const std::string& tag = contact.other->tag();
  if (tag == "wall" || tag == "headship") {
    alowjupm = true;
    runamin();
  }
  if (tag == "taungang") backtodie();
  if (tag == "upcamera") HoldOnRamp();
}

// With gravity off and nothing to slow it, the slide a landing leaves on a ramp would last for
// ever against the run's forward carry, holding the runner on the slope or at its foot (a
// fall from a flight onto a ramp did): the run carries the runner, the body keeps only its
// sideways and upward speed.
void Playermuving::HoldOnRamp() {
  const Vec3 v = velocity();
  if (v.z != 0.0f || v.y < 0.0f) SetVelocity({v.x, std::max(v.y, 0.0f), 0.0f});
}

void Playermuving::OnContactEnd(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("upcamera")) SetUseGravity(true);
}

Sequence Playermuving::delayanimationwentouchtheship() {
  SetAnimBool("touchship", true);
  co_await wait_seconds(0.1f);
  SetAnimBool("touchship", false);
}

void Playermuving::runamin() {
  SetAnimBool("jump", false);
  if (emty* chaser = emty::emtyplayer.get()) chaser->ExitJump();
}

// ==== Crash and death pose ====================================================================

void Playermuving::enterthedie() {
  SetVelocity(Vec3(0.0f));
  StopForDeath();
  if (UImanager* flow = UImanager::uimanager.get()) flow->Lost();  // best score, coins, the revive offer
  DeathPose();
}

void Playermuving::Enterdieinfart() {
  StopForDeath();
  DeathPose();
}

void Playermuving::StopForDeath() {
  if (Perencamera* rig = Perencamera::managerscen.get()) rig->height = kCameraAfterDeath;
  backnowmuvingship = true;
  isplay = false;
  if (emty* chaser = emty::emtyplayer.get()) chaser->OnanimationCash();
}

void Playermuving::DeathPose() {
  SetAnimBool("die", true);
  SetAnimBool("jump", false);
  SetAnimBool("cut", false);
  SetAnimBool("again", false);
}

// ==== Catch ===================================================================================

Sequence Playermuving::OntheCasth() {
  SetAnimBool("cash", true);
  co_await next_frame();
}

void Playermuving::Inthecatch() {
  SetModelRotation(kFacingChaser);
  if (playermodol) playermodol->transform().SetPosition(position() + kCaughtOffset);
}

// The model's own animations may leave the caught pose; it is put again while the run stays
// stopped, and left alone as soon as a revive or restart has it running.
Sequence Playermuving::DelaytoFixAnimation() {
  for (int i = 0; i < kCaughtPoseTries && !isplay; ++i) {
    co_await wait_seconds(0.1f);
    if (isplay) co_return;
    SetAnimBool("cut", true);
    SetAnimBool("die", true);
    SetAnimBool("again", false);
  }
}

void Playermuving::gamelost() {
  if (animationPlayer) SetAnimBool("die", true);
  isplay = false;
}

void Playermuving::fixanimation() { SetAnimBool("again", true); }

void Playermuving::Chết_Rồi() {
  IkEmty::iklegth = 0.0f;
  IkEmty::iklegth1 = 0.0f;
  IKanimation::iklegth = 0.0f;
  isplay = false;
}

// ==== Revive and reset ========================================================================

void Playermuving::OurtCut() { SetAnimBool("cash", false); }

void Playermuving::backtodie() {
  if (checkdie) checkdie->transform().SetPosition(position());
}

void Playermuving::clicontheplayagainseleckey() {
  SetAnimBool("play", true);
  SetAnimBool("die", false);
  SetAnimBool("again", false);
}

void Playermuving::playnowthehere() {
  SetAnimBool("play", true);
  for (const char* name : {"again", "die", "flylong", "van", "bay"}) SetAnimBool(name, false);
  if (animationPlayer) animationPlayer->SetApplyRootMotion(false);
  PlaceAt(position() + Vec3(0.0f, kReviveLift, 0.0f));
  SetModelRotation(rotationanimation);
  if (playermodol) playermodol->transform().SetPosition(position() - Vec3(0.0f, 1.0f, 0.0f));
  SetCapsule(true);
  SetUseGravity(true);
  touchtheship = false;
}

Sequence Playermuving::playagain(int value) {
  time().timeScale = 1.0f;
  SetAnimBool("again", false);
  SetAnimBool("play", true);
  SetAnimBool("die", false);
  if (Makesupway* track = Makesupway::makemap.get()) track->StartSequence(track->MuvingbackAllemtyWendie());
  Makesupway::backtobehigh = -1.0f;

  const float z = position().z;
  PlaceAt({0.0f, 0.8f, z});
  posisonanimation = {0.0f, -0.2f, z};
  backtodie();
  rotationanimation.y = 0.0f;
  if (playermodol) playermodol->transform().SetPosition(posisonanimation);
  SetModelRotation(rotationanimation);
  if (animationPlayer) animationPlayer->SetApplyRootMotion(false);
  if (Makesupway* track = Makesupway::makemap.get(); track && z + 30.0f < Makesupway::checkshowx)
    track->randumtheemty();

  OurtCut();
  const Vec3 at = position();
  PlaceAt({0.0f, at.y + 1.0f, at.z});
  Makesupway::backtobehigh = 1.0f;
  co_await wait_seconds(0.5f);

  SetUseGravity(true);
  SetColliders(true);
  if (value == 0) savethetranformcheckformuvingvoin = position().z;
  if (emty* chaser = emty::emtyplayer.get()) chaser->Agan();
  SetModelRotation(rotationanimation);
  if (animationPlayer) animationPlayer->SetApplyRootMotion(false);
  posisonanimation.x = 0.0f;
  posisonanimation.y = 0.0f;
  touchtheship = false;
}

}  // namespace lr
