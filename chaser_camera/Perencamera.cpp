/*
 * Moves the rig after the active character on each physics step and runs the timed start of a run.
 * playallgame is the entry: it starts the runner and the chaser, launches delaydisball, which in
 * turn launches folowTaget, and switches following on. The sequences steer the physics step
 * through shared fields: folowTaget changes distance, heightDamping2 and isfolowsoll while
 * OnPhysicsStep reads them. alow blocks a second start until delaydisball has handed the animation
 * over.
 */
#include "chaser_camera/Perencamera.h"

#include "chaser_camera/emty.h"
#include "chaser_camera/selection.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/time.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"
#include "track/goodCPU.h"
#include "track/mapitro.h"

namespace lr {

namespace {

constexpr float kStartHeight = 3.0f;
constexpr float kRunTimeScale = 0.8f;
constexpr float kFirstEverTimeScale = 0.6f;  // a device's very first run is slower
constexpr int kFirstSpeedUp = 1000;
constexpr float kHandOver = 1.5f;            // the start animation's share of the start
constexpr float kStartTail = 3.0f;
constexpr float kRestartFrom = 10.0f;        // a runner this far on is restarting in place
constexpr float kRestartRunnerBack = 5.0f;
constexpr float kRestartRigBack = 7.0f;
constexpr float kRestartDistance = 15.0f;
constexpr int kRampSteps = 100;
constexpr float kRampWait = 0.002f;          // one frame
constexpr float kRunSpeedRamped = 15.0f;     // raised while at most this: it ends at 16
constexpr float kDampingRampTop = 25.0f;
constexpr float kRigidAtDamping = 20.0f;

bool Flying() { return Manageritem::baycoin || Manageritem::baylongcoin; }

}  // namespace

// ==== Hooks ===================================================================================

void Perencamera::OnCreate() {
  managerscen = this;
  amin = gameObject().GetComponent<Animator>();
  alow = true;
  // This flag and heightDamping2 are static and outlive a scene, so a newly loaded one has to set
  // them back.
  isfolowwenstartnew = false;
  isfolowsoll = true;
  distance = 5.0f;
  heightDamping2 = 3.0f;
}

void Perencamera::OnStart() { target = ActiveCharacter(); }

void Perencamera::OnPhysicsStep() {
  const Playermuving* runner = Playermuving::player.get();
  if (!runner || !Playermuving::isplay || !target || !isfolowwenstartnew) return;
  if (!Flying()) {
    const float y = runner->transform().position().y;
    // Below 4 neither case applies and the last height stays. A runner at 4.5 gets 3, one at 6
    // gets 2; in a flight the height is left alone.
    if (y > 5.0f)
      height = 2.0f;
    else if (y >= 4.0f)
      height = 3.0f;
  }
  const float dt = time().deltaTime;
  const Vec3 followed = target->transform().position();
  const Vec3 at = transform().position();
  // Each axis closes a share of its gap per step: with damping 2 and a step of 0.02 s that is 4%,
  // so the rig trails a moving runner.
  const float x = Lerp(at.x, followed.x + height1, heightDamping1 * dt);
  const float y = Lerp(at.y, followed.y + height, heightDamping * dt);
  const float z = Lerp(at.z, followed.z + height2, heightDamping2 * dt);
  // Once isfolowsoll is false the forward gap is exactly distance, and height2 and heightDamping2
  // no longer affect the position; sideways and height stay damped.
  transform().SetPosition({x, y, isfolowsoll ? z : followed.z - distance});
}

// ==== Run start ===============================================================================

void Perencamera::playallgame() {
  if (!alow) return;
  // The end of the last run switched the visibility volume off and closed the camera's far
  // clip; a restart in place needs both back as the first run had them, or nothing behind the
  // runner is cleared and nothing ahead is seen.
  if (goodCPU* volume = goodCPU::intance.get()) volume->GetStartrotay(true);
  height = kStartHeight;
  amin = gameObject().GetComponent<Animator>();
  if (Playermuving* runner = Playermuving::player.get()) runner->intheplaysceenmain();
  if (emty* chaser = emty::emtyplayer.get()) chaser->StartSequence(chaser->animationrunplay());
  StartSequence(delaydisball());
  checkstart();
  // delaydisball sets this back to true only after its 1.5 s wait, so a repeated call in between
  // does nothing.
  alow = false;
}

Sequence Perencamera::delaydisball() {
  const KeyValueStore* store = services().store;
  // Having no store counts as a first run too and gives the slower scale.
  time().timeScale = (store && store->HasKey("hd")) ? kRunTimeScale : kFirstEverTimeScale;
  StartSequence(folowTaget());
  UImanager::coinforuplv = kFirstSpeedUp;
  co_await wait_seconds(kHandOver);
  // From here the start animation no longer runs on the rig, and following alone moves it.
  if (amin) amin->SetEnabled(false);
  alow = true;
  co_await wait_seconds(kStartTail);
}

Sequence Perencamera::folowTaget() {
  Playermuving* runner = Playermuving::player.get();
  // The runner's forward position tells the two starts apart: at 10 or more the run restarts in
  // place, below that the speed ramp runs.
  if (runner && runner->transform().position().z >= kRestartFrom) {
    runner->transform().Translate({0.0f, 0.0f, -kRestartRunnerBack}, Space::World);
    transform().Translate({0.0f, 0.0f, -kRestartRigBack}, Space::World);
    // Starts 15 behind and closes in by 0.1 a frame for 100 frames, ending at about 5, the value
    // OnCreate sets. This shows only while the forward position is rigid.
    distance = kRestartDistance;
    for (int i = 0; i < kRampSteps; ++i) {
      co_await next_frame();
      distance -= 0.1f;
    }
    co_return;
  }
  for (int i = 0; i < kRampSteps; ++i) {
    co_await wait_seconds(kRampWait);
    // Speed and damping climb together, by 1 a step, and the speed stops climbing when the
    // sequence returns below.
    if (Playermuving::speedmuving <= kRunSpeedRamped) Playermuving::speedmuving += 1.0f;
    if (heightDamping2 <= kDampingRampTop) {
      heightDamping2 += 1.0f;
      // Whole steps from 3 reach 20 exactly on the 17th, so comparing floats for equality works
      // here; a fractional start or step would miss it. The forward position then turns rigid and
      // the ramp ends before its 100 steps.
      if (heightDamping2 == kRigidAtDamping) {
        isfolowsoll = false;
        co_return;
      }
    }
  }
}

// Until this is set, OnPhysicsStep returns early and leaves the rig to its animation.
void Perencamera::checkstart() { isfolowwenstartnew = true; }

// ==== Flights and effects =====================================================================

void Perencamera::GetItemFly() { heightDamping = 1.0f; }

// Returns at once; the slow damping lasts until the sequence's wait is over.
void Perencamera::DeleteIItemFly() { StartSequence(delay()); }

Sequence Perencamera::delay() {
  co_await wait_seconds(2.0f);
  heightDamping = 5.0f;
}

void Perencamera::ShowEffcts(bool value) {
  if (EffctsFly) EffctsFly->SetActive(value);
}

// Changes nothing itself; it is a pause for a caller to wait on.
Sequence Perencamera::delayfolowcameradie() { co_await wait_seconds(1.0f); }

// ==== Handlers for the scene's animations =====================================================

void Perencamera::HidemapItro() { CallAfter(3.5f, [this] { Disable_Map(); }); }

void Perencamera::Disable_Map() {
  // The intro set may be gone by the time the delayed call arrives, so it is looked up here and
  // not captured earlier.
  if (mapitro* intro = mapitro::instance.get()) intro->HidemapItro();
}

void Perencamera::locktheagain() {
  if (amin) amin->SetBool("again", false);
}

void Perencamera::OpenUIAnimation() {
  const UImanager* flow = UImanager::uimanager.get();
  if (!flow) return;
  if (Animator* animation = flow->gameObject().GetComponent<Animator>()) animation->SetEnabled(true);
}

}  // namespace lr
