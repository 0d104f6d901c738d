/*
 * Steers the chaser by writing shared state that other components use: follow distance and
 * sideways offset for folow, the iklegth values for IkEmty, bools for the Animator. The stumble
 * counter ties the parts together: startatact raises it and turns a count of two into a grab,
 * while animationrunplay clears it after he has followed for a while with the run still on. The
 * timed sequences pause between steps, so animationrunplay tests the run flag again after its
 * waits.
 */
#include "chaser_camera/emty.h"

#include "chaser_camera/IkEmty.h"
#include "chaser_camera/folow.h"
#include "chaser_camera/selection.h"
#include "platform/animation.h"
#include "platform/time.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"

namespace lr {

namespace {

constexpr float kCloseDistance = 2.0f;     // right behind the runner
constexpr float kApproachStep = 0.2f;      // closing in, a frame
constexpr int kApproachFrames = 100;
constexpr float kTick = 0.2f;
constexpr int kTicksClose = 31;            // 6.2 s close behind, then the counter is reset
constexpr float kBeforeHiding = 2.0f;      // then he falls back out of sight
constexpr float kFallBackDistance = 10.0f;
constexpr float kFallBackLimit = 1.0f;
constexpr float kGuardSeconds = 0.1f;      // one contact is reported over several steps
constexpr float kHoldDistance = 0.5f;      // holding the runner
constexpr float kOuterLaneX = -2.0f;       // the lane at x = -2.5 and beyond
constexpr float kPutBackDistance = 10.0f;

}  // namespace

void emty::SetBool(const char* name, bool value) {
  if (amin) amin->SetBool(name, value);
}

void emty::ShowBody(bool shown) {
  if (con) con->SetActive(shown);
}

// ==== Hooks ===================================================================================

void emty::OnCreate() {
  // These statics outlive a scene, so they are set again here; otherwise a counter left by an
  // earlier run would carry over.
  emtyplayer = this;
  alowcallhere = true;
  amin = gameObject().GetComponent<Animator>();
  isactac = false;
  con = gameObject().FindChild("police");
  die = 1;
}

void emty::OnStart() { playertaget = ActiveCharacter(); }

void emty::OnFrame() {
  if (!isactac || !playertaget) return;
  if (transform().position().z >= playertaget->transform().position().z - kCloseDistance) {
    SetBool("play", false);
    isactac = false;
  }
}

// ==== Stumbles and the catch ==================================================================

void emty::startatact() {
  // From 1 the count becomes 2 and the catch goes ahead; from 0 it becomes 1 and the method
  // returns, so the next stumble catches.
  die += 1;
  if (die != 2) return;
  OnanimationCash();
  if (!Manageritem::van) {
    if (UImanager* flow = UImanager::uimanager.get()) flow->Lost();
    if (Playermuving* runner = Playermuving::player.get()) {
      runner->enterthedie();
      runner->StartSequence(runner->DelaytoFixAnimation());
    }
  }
  die = 0;
}

void emty::OnanimationCash() {
  SetBool("cut", true);
  Playermuving* runner = Playermuving::player.get();
  if (!runner) return;
  runner->StartSequence(runner->OntheCasth());
  // At 0.5 the distance is already below the 2 that Approach aims for, so an approach still in
  // progress stops at its next check.
  folow::distance = kHoldDistance;
  if (runner->transform().position().x <= kOuterLaneX) {
    // In the left lane he comes in from the inside and takes the runner with his right hand.
    IkEmty::iklegth1 = 1.0f;
    folow::height1 = 0.5f;
    runner->Inthecatch();
    transform().SetEulerAngles({0.0f, -160.0f, 0.0f});
  } else {
    IkEmty::iklegth = 1.0f;
    folow::height1 = -1.3f;
    runner->Inthecatch();
    transform().SetEulerAngles({0.0f, 120.0f, 0.0f});
  }
}

Sequence emty::alowcalltheactact() {
  alowcallhere = false;
  co_await wait_seconds(kGuardSeconds);
  alowcallhere = true;
}

// ==== Coming and going ========================================================================

Sequence emty::Approach() {
  // The step is per frame, not per second: from 20 down to 2 takes about 90 frames, and the cap of
  // 100 ends the loop even if the distance is raised meanwhile.
  for (int i = 0; i < kApproachFrames && folow::distance > kCloseDistance; ++i) {
    folow::distance -= kApproachStep;
    co_await next_frame();
  }
}

Sequence emty::intheplay() {
  ShowBody(true);
  SetBool("play", true);
  co_await Approach();
}

Sequence emty::animationrunplay() {
  ShowBody(true);
  co_await Approach();
  SetBool("play", true);
  for (int tick = 1; tick <= kTicksClose; ++tick) co_await wait_seconds(kTick);
  // After a catch or a crash he stays where he is, holding the runner.
  if (!Playermuving::isplay) co_return;
  die = 0;
  co_await wait_seconds(kBeforeHiding);
  // This sequence does not raise the distance itself, so the deadline ends the wait after 1 s
  // unless other code has set it to 10 or more.
  const double giveUpAt = time().time + kFallBackLimit;
  co_await until([this, giveUpAt] { return folow::distance >= kFallBackDistance || time().time >= giveUpAt; });
  if (Playermuving::isplay) ShowBody(false);
}

void emty::actac() { isactac = true; }

void emty::actacisfolowplayer() { SetBool("play", true); }

void emty::exittheactack() {
  die = 0;
  ShowBody(false);
}

void emty::ResutTranformemty() {
  folow::distance = kPutBackDistance;
  // Both values are cleared because a catch sets one or the other, depending on the lane.
  IkEmty::iklegth = 0.0f;
  IkEmty::iklegth1 = 0.0f;
  folow::height1 = 0.0f;
  transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  SetBool("cut", false);
}

void emty::Agan() {
  // World space keeps the move along z even while he is still turned by the catch.
  transform().Translate({0.0f, 0.0f, -kPutBackDistance}, Space::World);
  isactac = true;
  alowcallhere = true;
  die = 1;
}

// ==== Pose ====================================================================================

void emty::jump() { SetBool("jump", true); }
void emty::ExitJump() { SetBool("jump", false); }

void emty::OnthePause() {
  if (amin) amin->SetEnabled(false);
}

void emty::OntheResume() {
  if (amin) amin->SetEnabled(true);
}

// ==== Console =================================================================================

ChaserState ReadChaserState() {
  const emty* chaser = emty::emtyplayer.get();
  // Counter and distance are static, so they are reported even when there is no chaser.
  return {emty::die, folow::distance, chaser && chaser->con && chaser->con->activeInHierarchy()};
}

}  // namespace lr
