#include "player/Playermuving.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "audio_settings/Soundmanager.h"
#include "economy/managerdata.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/time.h"
#include "player/Manageritem.h"
#include "player/Playermuving_local.h"
#include "screens/UImanager.h"
#include "track/track_geometry.h"

namespace lr {

using runner::Flying;

namespace {

// A body at rest on the ground reads a few billionths of a unit a second sideways from its
// contacts; a millimetre a second is no motion at all, and the real moves run at 15.
constexpr float kStillSideways = 1e-3f;

constexpr Vec3 kStartLook{0.0f, 0.2f, -3.3f};

}  // namespace

// ==== Free helpers ============================================================================

float NearestLaneCentre(float x) {
  float best = kLaneCentres[0];
  for (const float centre : kLaneCentres)
    if (std::fabs(x - centre) < std::fabs(x - best)) best = centre;
  return best;
}

// Each product is rounded to single precision in turn: the displayed figures depend on it.
int RunScore(float distance, float timeScale) {
  // Behind the run's start (the runner put back at a restart) is no score, not a negative one.
  if (!(distance > 0.0f)) return 0;
  const float v = timeScale + 0.3f;
  float score = distance * 3.0f;
  score = score * v;
  score = score * v;
  score = score * v;
  return static_cast<int>(score);
}

// ==== Small parts =============================================================================

CapsuleCollider* Playermuving::capsule() const { return gameObject().GetComponent<CapsuleCollider>(); }

void Playermuving::SetShape(const RunnerShape& shape) {
  if (CapsuleCollider* c = capsule()) c->SetShape(shape.center, shape.radius, shape.height);
}

Vec3 Playermuving::position() const { return transform().position(); }
void Playermuving::PlaceAt(Vec3 at) { transform().SetPosition(at); }
Vec3 Playermuving::velocity() const { return rb ? rb->velocity() : Vec3(0.0f); }

void Playermuving::SetVelocity(Vec3 v) {
  if (rb) rb->SetVelocity(v);
}

void Playermuving::SetGravity(float y) {
  if (Physics* physics = services().physics) physics->SetGravity({0.0f, y, 0.0f});
}

void Playermuving::SetUseGravity(bool use) {
  if (rb) rb->SetUseGravity(use);
}

void Playermuving::SetAnimBool(const char* name, bool value) {
  if (animationPlayer) animationPlayer->SetBool(name, value);
}

void Playermuving::PlaySwipe() {
  if (Soundmanager* sounds = Soundmanager::soundmanager.get()) sounds->PlaySwipe();
}

// ==== Creation and the frame loop =============================================================

void Playermuving::OnCreate() {
  setTranformitem();
  head = gameObject().FindInChildren("head");
  if (playermodol) {
    rotationanimation = playermodol->transform().eulerAngles();
    posisonanimation = playermodol->transform().position();
  }
  savethetranformcheckformuvingvoin = position().z;
  rb = gameObject().GetComponent<Rigidbody>();
  SetFLyLong(false);
  Show(baycao, false);
  Show(van, false);
  SetVan(false);
  backnowmuvingship = false;
  allowcall = true;
  touchtheship = false;
  alowjupm = true;
  isplay = false;
  player = this;
  loaddatavan();
}

void Playermuving::OnPhysicsStep() {
  const float step = time().deltaTime;
  Vec3 at = position();
  if (!isplay) {
    if (at.y < 0.78f) at.y = 0.8f;
    if (at.z < 10.0f) {
      timeagainanimation += step;
      if (timeagainanimation >= 20.0f) {
        playagainanimation();
        timeagainanimation = 0.0f;
      }
    }
    at.x = std::clamp(at.x, -3.0f, 5.0f);
    at.y = std::clamp(at.y, -2.0f, 4.0f);
    if (at != position()) PlaceAt(at);
    return;
  }

  if (time().timeScale != 0.0f) Getscore(time().timeScale);
  const float forward = speedmuving * step;
  if (checkdie) checkdie->transform().Translate({0.0f, 0.0f, forward}, Space::World);
  at.z += forward;
  at.x = std::clamp(at.x, -3.5f, 3.5f);
  at.y = std::clamp(at.y, 0.5f, 25.0f);
  if (Manageritem::van && checkdie) checkdie->transform().SetPosition(at);
  if (at.y > 9.0f) at.x = std::clamp(at.x, kLeftLane, kRightLane);
  if (Flying() || delayleftright) {
    at.x = std::clamp(at.x, kLeftLane, kRightLane);
    at.y = std::clamp(at.y, -2.5f, 15.0f);
  }
  PlaceAt(at);
  if (!Manageritem::van) {
    Show(downvan, false);
    if (playermodol) playermodol->transform().SetPosition({at.x, at.y - 1.0f, at.z});
  }
  if (std::fabs(velocity().x) < kStillSideways) StartSequence(backtotruposison());
}

// ==== Run =====================================================================================

void Playermuving::Getscore(float value) {
  UImanager::coinmuving = RunScore(position().z - savethetranformcheckformuvingvoin, value);
}

void Playermuving::intheplaysceenmain() {
  PlaceAt({0.0f, 0.8f, position().z});
  const Vec3 at = position();
  posisonanimation = {at.x, at.y - 1.0f, at.z};
  if (checkdie) checkdie->transform().SetPosition(at);
  rotationanimation.y = 0.0f;
  if (playermodol) {
    playermodol->transform().SetPosition(posisonanimation);
    playermodol->transform().SetEulerAngles(rotationanimation);
  }
  if (animationPlayer) animationPlayer->SetApplyRootMotion(false);
  SetAnimBool("play", true);
  SetAnimBool("again", false);
  Show(biinhxit, false);
  Show(biinhxit1, false);
  Show(biinhxit2, false);
}

void Playermuving::muvingtomodelonthestart() {
  if (playermodol) playermodol->transform().LookAt(kStartLook);
  if (animationPlayer) animationPlayer->SetApplyRootMotion(false);
  SetAnimBool("play", true);
}

void Playermuving::PauseGame() {
  speedmuving = 0.0f;
  SetVelocity(Vec3(0.0f));
  SetUseGravity(false);
  if (animationPlayer) animationPlayer->SetEnabled(false);
}

// A first run's start speed of 16 is not restored: a resumed run goes on at 15.
void Playermuving::ExitPause() {
  SetVelocity(Vec3(0.0f));
  if (animationPlayer) animationPlayer->SetEnabled(true);
  if (Manageritem::baylongcoin) {
    SetUseGravity(false);
    speedmuving = 28.0f;
  } else {
    SetUseGravity(true);
    speedmuving = 15.0f;
  }
}

// ==== Menu pose ===============================================================================

void Playermuving::playagainanimation() {
  if (!playermodol) return;
  playermodol->transform().SetPosition(kMenuPose);
  playermodol->transform().SetEulerAngles(rotationanimation);
}

void Playermuving::OpenMenu3D() {
  if (animationPlayer) animationPlayer->SetEnabled(false);
  playagainanimation();
}

void Playermuving::loadinganimation() {
  if (animationPlayer) animationPlayer->SetEnabled(true);
  playagainanimation();
  OnCreate();
  loaddatavan();
  setTranformitem();
  StartSequence(delayFixposition());
}

// The new model's own animation would otherwise carry it off before the menu settles.
Sequence Playermuving::delayFixposition() {
  for (int i = 0; i < 5; ++i) {
    co_await wait_seconds(0.02f);
    playagainanimation();
  }
}

// ==== Characters and boards ===================================================================

void Playermuving::FitShoe(GameObject* shoe, GameObject* foot, Vec3 offset) {
  if (!shoe || !foot) return;
  shoe->transform().SetPosition(foot->transform().position() + offset);
  shoe->SetParent(foot);
}

void Playermuving::setTranformitem() {
  const managerdata* profile = managerdata::manager.get();
  if (!profile) return;
  const std::string character = profile->Getnowcharacter();
  for (GameObject* candidate : Allplayer) {
    if (!candidate || candidate->name() != character) continue;
    candidate->SetActive(true);
    if (character == "nvchinh") {
      playermodol = gameObject().FindInChildren("nvchinh");
      FitShoe(giayleft, tagettranformgiayleft, {0.2f, 0.0f, 0.0f});
      FitShoe(giayrigh, tagettranformgiayright, {0.2f, 0.0f, 0.0f});
    } else if (character == "nvgirl") {
      playermodol = gameObject().FindInChildren("Boy");
      FitShoe(giayleft, tagettranformgiayleftgirl, {0.1f, 0.0f, 0.0f});
      FitShoe(giayrigh, tagettranformgiayrightgirl, {0.1f, -0.03f, 0.0f});
    } else if (character == "nvgau") {
      playermodol = gameObject().FindInChildren("nvgau");
      if (giayleft && tagettranformgiayleftgau) {
        // The turn is taken from the shoe's rotation before its first fitting: read afresh each
        // time, every return from the buy menu would add another 30 degrees.
        if (!giayleftRest) giayleftRest = giayleft->transform().eulerAngles();
        giayleft->transform().SetEulerAngles(
            {tagettranformgiayleftgau->transform().eulerAngles().x, giayleftRest->y, giayleftRest->z + 30.0f});
      }
      FitShoe(giayleft, tagettranformgiayleftgau, {0.1f, 0.0f, 0.0f});
      FitShoe(giayrigh, tagettranformgiayrightgau, {0.2f, 0.0f, 0.0f});
    }
  }
  animationPlayer = playermodol ? playermodol->GetComponent<Animator>() : nullptr;
}

// The lists are rebuilt from the holders each time rather than grown: the same models.
void Playermuving::loaddatavan() {
  const managerdata* profile = managerdata::manager.get();
  if (!profile) return;
  const std::string board = profile->Getvanuser();
  const std::pair<GameObject*, std::vector<GameObject*>*> holders[] = {
      {vantranform, &vantranformlist},
      {vantranformgau, &vantranformlistgau},
      {vantranformgirl, &vantranformlistgirl},
      {vantranformdown, &vantranformdownlist},
  };
  for (const auto& [holder, list] : holders) {
    list->clear();
    if (!holder) continue;
    for (int i = 0; i < holder->childCount(); ++i) list->push_back(holder->child(i));
    for (GameObject* model : *list) model->SetActive(model->name() == board);
  }
}

void Playermuving::SetVan(bool value) {
  Show(van, value);
  Show(vangirl, value);
  Show(vangau, value);
}

void Playermuving::SetFLyLong(bool value) {
  Show(baycaodai, value);
  Show(baycaodai1, value);
  Show(baycaodai2, value);
}

// ==== Lane changes ============================================================================

struct Playermuving::LaneSide {
  float sign;        // +1 toward +x, -1 toward -x
  float retryWait;   // seconds between looks at the previous change's motion
  int style;         // stylemuving
  const char* animation;
  const char* boardAnimation;
};

Sequence Playermuving::Muvingleft() { return ChangeLane({+1.0f, 0.001f, 1, "amintoright", "amintorightvan"}); }
Sequence Playermuving::Muvingright() { return ChangeLane({-1.0f, 0.00001f, 0, "amintoleft", "amintoleftvan"}); }

// A new change waits until the previous one has stopped moving sideways, so quick swipes
// queue up and cross one lane after the other.
Sequence Playermuving::ChangeLane(LaneSide side) {
  if (delayleftright && side.sign * position().x >= kRightLane) {
    co_await next_frame();
    co_return;
  }
  if (speedmuving <= 10.0f) co_return;
  PlaySwipe();
  int tries = 0;
  bool stopPrevious = true;
  for (;;) {
    co_await wait_seconds(side.retryWait);
    const float vx = velocity().x;
    if (vx >= -1.0f && vx <= 1.0f) break;
    const float x = position().x;
    if ((Manageritem::baycoin || Manageritem::giay || Manageritem::baylongcoin) && (x == kLeftLane || x == kRightLane)) break;
    if (++tries >= 1000) {
      stopPrevious = false;
      break;
    }
  }
  if (stopPrevious) SetVelocity({0.0f, velocity().y, 0.0f});

  poinstart = position().x;
  if (!(Manageritem::baycoin && Manageritem::baylongcoin)) transform().Translate({0.0f, 0.0f, 0.2f}, Space::World);
  const float y = position().y;
  float vy = velocity().y;  // y up to 3.9: the current vertical speed
  if (y > 3.9f && y < 4.3f)
    vy = 5.0f;  // hopping along a train roof
  else if (y >= 4.3f)
    vy = Flying() ? 0.0f : -3.5f;
  SetVelocity({side.sign * mainvectory, vy, 0.0f});
  stylemuving = side.style;
  StartSequence(jumptoleftorright(Manageritem::van ? side.boardAnimation : side.animation));
  lastvectoryx = side.sign * mainvectory;
  StartSequence(CheckStop());
}

// Stops the change once it has covered a lane. A contact that takes the sideways speed away
// gets it back; a side bump hands over to the bump's return.
Sequence Playermuving::CheckStop() {
  distince = 0.0f;
  for (int checks = 0; checks < 20; ++checks) {
    const float vx = velocity().x;
    if (vx > -1.0f && vx < 1.0f) {
      if (stylemuving == 1) SetVelocity({mainvectory, 0.0f, 0.0f});
      if (stylemuving == 0) SetVelocity({-mainvectory, 0.0f, 0.0f});
    }
    co_await wait_seconds(0.02f);
    Vec3 at = position();
    const float clamped = std::clamp(at.x, poinstart - kLaneWidth, poinstart + kLaneWidth);
    if (clamped != at.x) {
      at.x = clamped;
      PlaceAt(at);
    }
    distince = std::fabs(at.x - poinstart);
    if (distince >= kLaneWidth) {
      SetVelocity(Vec3(0.0f));
      StartSequence(backtotruposison());
      co_return;
    }
    if (touchtheship) {
      touchtheship = false;
      co_return;
    }
  }
}

Sequence Playermuving::jumptoleftorright(std::string style) {
  struct Move {
    std::string_view style;
    const char* parameter;
    float seconds;
  };
  static constexpr Move kMoves[] = {
      {"amintoright", "muvinftoright", 0.3f},
      {"amintoleft", "muvingtolef", 0.25f},
      {"amintorightvan", "phaitruot", 0.4f},
      {"amintoleftvan", "traitruot", 0.4f},
  };
  for (const Move& move : kMoves) {
    if (move.style != style) continue;
    SetAnimBool(move.parameter, true);
    co_await wait_seconds(move.seconds);
    SetAnimBool(move.parameter, false);
    co_return;
  }
}

// ==== Lane snap and the return after a bump ===================================================

Sequence Playermuving::backtotruposison() {
  for (int waits = 0;;) {
    co_await next_physics_step();
    if (std::fabs(velocity().x) <= 1.0f) {
      const Vec3 at = position();
      PlaceAt({NearestLaneCentre(at.x), at.y, at.z});
      break;
    }
    if (++waits >= 300) break;
  }
  if (transform().rotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f)) transform().SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

Sequence Playermuving::backlastpositionleft() { return ReturnAfterBump(-1.0f); }
Sequence Playermuving::backlastpositionright() { return ReturnAfterBump(+1.0f); }

// `sign` is the side of the bumped change: the runner comes back from there to `poinstart`.
Sequence Playermuving::ReturnAfterBump(float sign) {
  for (int tries = 0;;) {
    co_await wait_seconds(0.001f);
    Vec3 at = position();
    const float low = sign < 0.0f ? poinstart - kLaneWidth : poinstart;
    const float high = sign < 0.0f ? poinstart : poinstart + kLaneWidth;
    const float clamped = std::clamp(at.x, low, high);
    if (clamped != at.x) {
      at.x = clamped;
      PlaceAt(at);
    }
    const bool back = sign < 0.0f ? at.x >= poinstart : at.x <= poinstart;
    if (back || ++tries >= 1000) {
      SetVelocity(Vec3(0.0f));
      co_return;
    }
  }
}

// ==== Jump and roll ===========================================================================

void Playermuving::Jump() {
  if (Flying() || !alowjupm) return;
  SetAnimBool("cash", false);
  SetAnimBool("die", false);
  alowjupm = false;
  transform().Translate({0.0f, 0.0f, 0.2f}, Space::World);
  PlaySwipe();
  SetAnimBool("jump", true);
  if (!Manageritem::giay) {
    SetVelocity({0.0f, 15.0f, 0.0f});
    SetGravity(-40.0f);
  } else {
    SetVelocity({0.0f, 27.0f, 0.0f});
    SetGravity(-15.0f);
    StartSequence(delayforjumpdow());
  }
  SetAnimBool("down", false);
  StartSequence(FixJump());
}

// A jump started against a contact may not take at once; the retry speed is the ordinary one.
Sequence Playermuving::FixJump() {
  for (int tries = 0; tries < 20; ++tries) {
    co_await wait_seconds(0.0001f);
    if (velocity().y > 1.0f) {
      alowjupm = false;
      co_return;
    }
    SetVelocity({0.0f, 15.0f, 0.0f});
  }
}

// The slower gravity stays until the next ordinary jump.
Sequence Playermuving::delayforjumpdow() {
  for (int checks = 0; checks < 200; ++checks) {
    co_await wait_seconds(0.001f);
    if (position().y >= tranformlimzcheckjump + 7.0f) {
      SetVelocity(Vec3(0.0f));
      SetGravity(-9.8f);
      co_return;
    }
  }
}

// Super sneakers keep the low shape after the roll: they run low.
Sequence Playermuving::Muvingdow() {
  PlaySwipe();
  if (Flying()) co_return;
  const bool sneakers = Manageritem::giay;
  SetAnimBool("die", false);
  SetShape(kLowShape);
  if (!Manageritem::van) {
    SetAnimBool("nam", true);
  } else {
    Show(downvan, true);
    SetVan(false);
    SetAnimBool("downhavevan", true);
  }
  SetVelocity({0.0f, sneakers ? -15.0f : -10.0f, 0.0f});
  co_await wait_seconds(0.5f);
  if (!sneakers) SetShape(kStandingShape);
  if (Manageritem::van) {
    SetVan(true);
    Show(downvan, false);
  }
  SetAnimBool("nam", false);
  SetAnimBool("downhavevan", false);
}

}  // namespace lr
