// The runner's pickups and power-ups: coins, items and camera zones by the trigger's tag;
// the jetpack and long flights with their rises and ends; the board and its crash.

#include "audio_settings/AccessSettings.h"
#include "audio_settings/Soundmanager.h"
#include "chaser_camera/Camerafolow.h"
#include "chaser_camera/IKanimation.h"
#include "chaser_camera/IkEmty.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "economy/managerdata.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "player/Playermuving_local.h"
#include "screens/UImanager.h"
#include "track/Makesupway.h"

namespace lr {


namespace {

constexpr float kFlightHeight = 14.9f;
constexpr float kDipFrom = 4.0f;            // a flight started this high dips the camera
// Bounds the rise loops, so a climb ends even when the frames are very short; the placement at
// kFlightHeight afterwards covers whatever height is left.
constexpr int kMaxRiseFrames = 500;
constexpr float kJetpackRise = 7.0f;        // units a second
constexpr float kLongFlightRise = 20.0f;
constexpr float kLongFlightSpeed = 30.0f;
constexpr float kRunSpeed = 15.0f;
constexpr float kFlightTurnRate = 4.0f;     // the camera turns quickly while a flight rises
constexpr float kLongFlightDamping = 100.0f;
constexpr float kAfterLongRiseDamping = 2.0f;
constexpr float kBoardLift = 0.3f;
constexpr float kBoardDrop = 0.8f;
constexpr float kBoardCrashHeight = 3.5f;
constexpr float kCameraAfterCrash = 3.0f;
// The climb should be over before the coins begin: 14.9 units at 7 a second take about 2.1 s, in
// which a runner at speed 15 covers about 32 units, less than these 40.
constexpr float kTrailAhead = 40.0f;        // from the item to a flight trail's first coins
// The same reckoning for the long flight: 14.9 units at 20 a second take about 0.75 s, or some 22
// units forward at speed 30.
constexpr float kLongTrailAhead = 50.0f;
constexpr float kZoneHeight = 1.0f;         // camera rig heights in the camera zones
constexpr float kLowZoneHeight = 0.0f;
constexpr float kOutsideZones = 3.0f;

Perencamera* Rig() { return Perencamera::managerscen.get(); }
Camerafolow* FollowCamera() { return Camerafolow::camfolowplayer.get(); }

// A power-up's life is counted by its timer bar on the game-flow controller, which switches
// the power-up on and ends it through the runner.
void StartBar(Sequence (UImanager::*bar)()) {
  // The sequence is started on the controller, not on the runner.
  if (UImanager* flow = UImanager::uimanager.get()) flow->StartSequence((flow->*bar)());
}

// Both hands leave the jetpack; the right one stays on the magnet while it is on.
void ReleaseJetpackHands() {
  if (IKanimation* hands = IKanimation::IKMAGNET.get()) {
    hands->Deleteikbay();
    return;
  }
  // Without the hand controller the shared weights are written directly, and the right hand's
  // weight survives while the magnet flag is set.
  IKanimation::iklegth1 = 0.0f;
  if (!Manageritem::hutcoin) IKanimation::iklegth = 0.0f;
}

}  // namespace

// ==== Small parts =============================================================================

void Playermuving::PlayItemSound() {
  if (Soundmanager* sounds = Soundmanager::soundmanager.get()) sounds->Getitemplay();
}

void Playermuving::Flash() {
  // The reduced-motion setting suppresses just this flash; the callers play the item sound and
  // apply the pickup either way.
  if (!ReducedMotion(services().store)) StartSequence(EffectWenHavaeItem());
}

void Playermuving::ShowShoes(bool shown) {
  // Changes visibility and leaves Manageritem::giay alone, which is how a jetpack flight can hide
  // the shoes and its end can bring them back.
  Show(giayleft, shown);
  Show(giayrigh, shown);
}

void Playermuving::ShowMagnets(bool shown) {
  Show(magnet, shown);
  Show(magnet1, shown);
  Show(magnet2, shown);
}

void Playermuving::ShowSideProbes(bool shown) {
  Show(Rightcheck, shown);
  Show(LeftCheck, shown);
}

void Playermuving::DropBoard() {
  // The model gets back the rotation that setalowvan saved. With the flag cleared as well, a front
  // hit after the flight is a real crash and no longer goes to checkhaveitemvan.
  SetModelRotation(gocquay);
  Manageritem::van = false;
  SetAnimBool("van", false);
  SetVan(false);
}

// ==== Triggers ================================================================================

void Playermuving::OnTriggerEnter(Collider& other) {
  // Runs one branch by tag. An item's object is destroyed as it is taken, so one item counts once;
  // the profile may be missing, and then boards and keys are simply not stored.
  GameObject& object = other.gameObject();
  const std::string& tag = object.tag();
  managerdata* profile = managerdata::manager.get();
  if (tag == "coin") {
    CollectCoin(object);
  } else if (tag == "iteamgiay") {
    GetGiay();
    world().Destroy(&object);
    StartBar(&UImanager::delayslideritemgiay);
  } else if (tag == "x2coin") {
    Flash();
    PlayItemSound();
    world().Destroy(&object);
    StartBar(&UImanager::delayslideritemx2);
  } else if (tag == "namcham") {
    GetIkmagnet();
    world().Destroy(&object);
    StartBar(&UImanager::delayslideritemhut);
  } else if (tag == "bay") {
    // While allowcall is false the item is neither used nor destroyed. The long flight below has
    // no such test, so it can take over from a jetpack flight already under way.
    if (allowcall) PickUpJetpack(object);
  } else if (tag == "baycao") {
    PickUpLongFlight(object);
  } else if (tag == "van") {
    Flash();
    PlayItemSound();
    // The board is stored before the sequence starts, because the sequence gives up when the
    // profile owns none. With an empty stock the pickup makes it one, and setalowvan then spends
    // that one.
    if (profile) profile->savevan(1);
    StartSequence(delayfordestroiitemmain());
    world().Destroy(&object);
  } else if (tag == "key") {
    PlayItemSound();
    Flash();
    if (profile) profile->savekey(1);
    world().Destroy(&object);
  } else if (tag == "hopqua") {
    Flash();
    PlayItemSound();
    Manageritem::box = true;
    world().Destroy(&object);
  } else if (tag == "backmap") {
    if (Perencamera* rig = Rig()) rig->height = kZoneHeight;
    if (Makesupway* track = Makesupway::makemap.get()) track->StartSequence(track->CreaTeCoinInmap5());
  } else if (tag == "dowleft") {
    if (Perencamera* rig = Rig()) rig->height = kLowZoneHeight;
  } else if (tag == "down") {
    // Shows the jump pose for a drop; runamin takes it off again on landing.
    SetAnimBool("jump", true);
  }
}

void Playermuving::OnTriggerStay(Collider& other) {
  // A coin still touching the runner is removed without being counted, since counting belongs to
  // the enter event. The zone height is set again during the stay because a death or a board crash
  // puts the rig at 3 in the meantime.
  GameObject& object = other.gameObject();
  if (object.CompareTag("coin")) world().Destroy(&object);
  if (object.CompareTag("backmap"))
    if (Perencamera* rig = Rig()) rig->height = kZoneHeight;
}

void Playermuving::OnTriggerLeave(Collider& other) {
  GameObject& object = other.gameObject();
  if (object.CompareTag("coin")) world().Destroy(&object);
  // Both zones share one exit height, whichever of them was entered.
  if (object.CompareTag("backmap") || object.CompareTag("dowleft"))
    if (Perencamera* rig = Rig()) rig->height = kOutsideZones;
}

void Playermuving::CollectCoin(GameObject& coin) {
  if (Soundmanager* sounds = Soundmanager::soundmanager.get()) sounds->PlayCoinSound();
  world().Instantiate(destroicoin, coin.transform().position(), transform().rotation(), &gameObject());
  // The trail's last coin is recognised by its name and ends the matching flight; it still counts
  // as a coin. The name is read before the coin is destroyed.
  if (coin.name() == "coinend") StartSequence(exitdelaydestroiitem());
  if (coin.name() == "coinendtem2") StartSequence(exitdelaydestroiitemlong());
  world().Destroy(&coin);
  UImanager::coin += Manageritem::x2coin ? 2 : 1;
}

// ==== Flash, sneakers, magnet =================================================================

Sequence Playermuving::EffectWenHavaeItem() {
  Show(itemeffct, true);
  co_await wait_seconds(0.6f);
  Show(itemeffct, false);
}

void Playermuving::GetGiay() {
  Flash();
  PlayItemSound();
  // The low capsule keeps the feet almost where they were and lowers the top: standing it spans
  // -0.965 to 0.805 around the runner, low it spans -0.95 to 0.05.
  SetShape(kLowShape);
  SetAnimBool("rungiay", true);
  ShowShoes(true);
}

void Playermuving::GetIkmagnet() {
  Flash();
  PlayItemSound();
  IKanimation::iklegth = 1.0f;
  if (IKanimation* hands = IKanimation::IKMAGNET.get()) hands->SetIKnamCham();
  ShowMagnets(true);
}

// ==== End of a power-up, all props off ========================================================

void Playermuving::stopanimationitem(const std::string& nameitemanimation, const std::string& nameitem) {
  // The named animation flag is cleared first, whatever the item is; an item name that matches no
  // branch does nothing more. Unlike ExitAllItem, the branches also clear the Manageritem flag,
  // which ends the power-up's effect and not just its looks.
  SetAnimBool(nameitemanimation.c_str(), false);
  if (nameitem == "van") {
    SetModelRotation(gocquay);
    // Moved in world space, so the rotation just restored does not tilt the shift.
    if (playermodol) playermodol->transform().Translate({0.0f, -kBoardDrop, 0.0f}, Space::World);
    Manageritem::van = false;
    SetAnimBool("van", false);
    SetVan(false);
  } else if (nameitem == "giay") {
    Manageritem::giay = false;
    SetAnimBool("rungiay", false);
    Show(giayleft, false);
    Show(downvan, false);
    Show(giayrigh, false);
  } else if (nameitem == "x2coin") {
    Manageritem::x2coin = false;
  } else if (nameitem == "hutcoin") {
    ShowMagnets(false);
    IKanimation::iklegth = 0.0f;
    Manageritem::hutcoin = false;
  }
}

// Only the long-flight jetpack of the first character is named here: a crash never comes
// during a flight, and a flight's end hides all three.
void Playermuving::ExitAllItem() {
  IkEmty::iklegth = 0.0f;
  IkEmty::iklegth1 = 0.0f;
  IKanimation::iklegth = 0.0f;
  ShowMagnets(false);
  Show(baycaodai, false);
  Show(baycao, false);
  ShowShoes(false);
  SetVan(false);
}

// ==== Jetpack flight ==========================================================================

void Playermuving::PickUpJetpack(GameObject& item) {
  // Read before the item is destroyed, because the coin trail is laid out from this point.
  const float z = item.transform().position().z;
  world().Destroy(&item);
  Flash();
  IKanimation::iklegth1 = 1.0f;
  IKanimation::iklegth = 1.0f;
  PlayItemSound();
  // Speed left over from a jump or a lane change would otherwise carry on into the flight, where
  // gravity is off.
  SetVelocity(Vec3(0.0f));
  // Blocks a second jetpack until a flight's end sets it again.
  allowcall = false;
  StartSequence(delaydestroiitem());
  if (Makesupway* track = Makesupway::makemap.get()) track->StartSequence(track->creacoinforitemfly(z + kTrailAhead));
  Manageritem::baycoin = true;
}

// Rises by moving the transform, with colliders and gravity off so that nothing on the way up
// stops the runner. At the top the colliders come back, which lets the runner collect the coin
// trail, including the coin that ends the flight.
Sequence Playermuving::delaydestroiitem() {
  if (Perencamera* rig = Rig()) rig->GetItemFly();
  ShowSideProbes(false);
  SetColliders(false);
  Show(baycao, true);
  SetMass(0.0f);
  SetUseGravity(false);
  SetAnimBool("bay", true);
  SetAnimBool("down", false);
  if (emty* chaser = emty::emtyplayer.get()) chaser->exittheactack();
  Camerafolow::speed = kFlightTurnRate;

  // The board is given up for good, while the shoes are just hidden: their flag stays set and
  // exitdelaydestroiitem shows them again if it still is.
  if (Manageritem::van) DropBoard();
  if (Manageritem::giay) ShowShoes(false);
  if (Camerafolow* camera = FollowCamera(); camera && position().y >= kDipFrom)
    camera->StartSequence(camera->dowcamwenFly());

  // Each turn waits first and then moves by the frame time, so the speed does not depend on the
  // frame rate. At 60 turns a second a step is about 0.117 units, and a rise from 0.8 takes about
  // 121 turns.
  for (int frame = 0; frame < kMaxRiseFrames && position().y < kFlightHeight; ++frame) {
    co_await wait_seconds(0.001f);
    transform().Translate({0.0f, kJetpackRise * time().deltaTime, 0.0f}, Space::World);
  }
  if (Perencamera* rig = Rig()) rig->DeleteIItemFly();
  SetVelocity(Vec3(0.0f));
  // Corrects an overshoot or a rise cut off by the frame limit. x and z are read now because the
  // runner has kept moving forward during the climb.
  const Vec3 at = position();
  PlaceAt({at.x, kFlightHeight, at.z});
  SetColliders(true);
  co_await wait_seconds(1.0f);
  Camerafolow::speed = 1.0f;
}

// `baycoin` stays set until the runner lands (the following camera's flight-end test, or a
// roof), so the runner is held within the outer lanes while it falls.
Sequence Playermuving::exitdelaydestroiitem() {
  // Cleared by OnContactBegin at the first contact below height 5.
  delayleftright = true;
  ShowSideProbes(true);
  ReleaseJetpackHands();
  SetAnimBool("bay", false);
  // When a long flight has taken over, it controls mass and gravity; switching gravity on here
  // would pull the runner out of it.
  if (!Manageritem::baylongcoin) {
    SetMass(1.0f);
    SetUseGravity(true);
  }
  Show(baycao, false);
  co_await next_frame();
  if (Manageritem::giay) {
    SetAnimBool("rungiay", true);
    ShowShoes(true);
  }
  // A jetpack met in the first second after the flight is left alone.
  co_await wait_seconds(1.0f);
  allowcall = true;
  co_await wait_seconds(1.0f);
}

// ==== Long flight =============================================================================

void Playermuving::PickUpLongFlight(GameObject& item) {
  SetAnimBool("van", false);
  if (Makesupway* track = Makesupway::makemap.get())
    track->StartSequence(track->createcoinforitemflylong(item.transform().position().z + kLongTrailAhead));
  // Takes the jetpack off without running exitdelaydestroiitem, which would allow a new jetpack
  // and hold the runner within the outer lanes as if falling. Gravity stays off so the runner does
  // not sink before the long rise begins.
  if (Manageritem::baycoin) {
    Manageritem::baycoin = false;
    ReleaseJetpackHands();
    SetAnimBool("bay", false);
    SetMass(1.0f);
    SetUseGravity(false);
    Show(baycao, false);
  }
  Flash();
  PlayItemSound();
  allowcall = false;
  world().Destroy(&item);
  StartSequence(delaydestroiitemlong());
}

Sequence Playermuving::delaydestroiitemlong() {
  SetCapsule(false);
  ShowSideProbes(false);
  Manageritem::baylongcoin = true;
  SetAnimBool("van", false);
  SetFLyLong(true);
  SetAnimBool("flylong", true);
  SetAnimBool("down", false);
  SetMass(0.0f);
  SetUseGravity(false);

  if (Manageritem::van) DropBoard();
  // Unlike the jetpack, the long flight ends the sneakers: with the flag cleared they do not come
  // back afterwards.
  if (Manageritem::giay) {
    Manageritem::giay = false;
    ShowShoes(false);
  }
  if (Camerafolow* camera = FollowCamera(); camera && position().y >= kDipFrom)
    camera->StartSequence(camera->dowcamwenFly());
  if (emty* chaser = emty::emtyplayer.get()) chaser->exittheactack();
  SetVelocity(Vec3(0.0f));
  Camerafolow::speed = kFlightTurnRate;
  if (Perencamera* rig = Rig()) rig->ShowEffcts(true);
  Perencamera::heightDamping = kLongFlightDamping;
  speedmuving = kLongFlightSpeed;

  for (int frame = 0; frame < kMaxRiseFrames && position().y < kFlightHeight; ++frame) {
    // Repeated every turn, because a board mounted while the rise is under way would show its
    // model and pose again.
    SetVan(false);
    SetAnimBool("van", false);
    co_await wait_seconds(0.0005f);
    transform().Translate({0.0f, kLongFlightRise * time().deltaTime, 0.0f}, Space::World);
  }
  // Started at the top, so the climb does not use up the bar's time.
  StartBar(&UImanager::delayslideritembay);
  if (Perencamera* rig = Rig()) rig->DeleteIItemFly();
  // Set again because a pause during the climb resumes at 28, not 30.
  speedmuving = kLongFlightSpeed;
  const Vec3 at = position();
  PlaceAt({at.x, kFlightHeight, at.z});
  SetColliders(true);
  SetVelocity(Vec3(0.0f));

  Perencamera::heightDamping = kAfterLongRiseDamping;
  co_await wait_seconds(2.0f);
  Camerafolow::speed = 1.0f;
}

// Whatever the speed was before the flight, the run goes on at 15.
Sequence Playermuving::exitdelaydestroiitemlong() {
  // The flight flag goes at once here, while the jetpack's stays until landing. So during this
  // fall a front met below height 7 is already a crash, and allowcall returns without the
  // one-second delay.
  delayleftright = true;
  SetAnimBool("flylong", false);
  if (Perencamera* rig = Rig()) rig->ShowEffcts(false);
  ShowSideProbes(true);
  SetMass(1.0f);
  SetUseGravity(true);
  SetFLyLong(false);
  Manageritem::baylongcoin = false;
  speedmuving = kRunSpeed;
  allowcall = true;
  co_await wait_seconds(2.0f);
}

// ==== Board ===================================================================================

Sequence Playermuving::delayfordestroiitemmain() {
  const managerdata* profile = managerdata::manager.get();
  // Without a profile or a board in stock nothing changes and no timer starts.
  if (!profile || profile->getvan() < 1) co_return;
  setalowvan();
  StartBar(&UImanager::delayslideritem);
  co_await next_frame();
}

void Playermuving::setalowvan() {
  if (managerdata* profile = managerdata::manager.get()) profile->savevan(-1);
  SetVan(true);
  SetAnimBool("van", true);
  // Taken from the runner, not from the model, and later given back to the model by each way of
  // losing the board: a flight, the timer's end or a crash.
  gocquay = transform().eulerAngles();
  if (playermodol) playermodol->transform().Translate({0.0f, kBoardLift, 0.0f}, Space::World);
}

// The track clears the obstacles around the runner and sets the run going again.
Sequence Playermuving::checkhaveitemvan() {
  // Side bumps start this sequence whether or not there is a board, and one crash can touch
  // several colliders. The first test drops bumps without a board; the second lets one crash
  // through and ignores the rest until the end, about 0.81 s later.
  if (!Manageritem::van || !alowcallvan) co_return;
  if (Soundmanager* sounds = Soundmanager::soundmanager.get()) sounds->PlayAgain();
  alowcallvan = false;
  // Stops the forward carry and makes OnContactBegin ignore contacts until the run goes on. The
  // step back and the lift below take the runner out of the obstacle just hit.
  isplay = false;
  transform().Translate({0.0f, 0.0f, -1.0f}, Space::World);
  if (Makesupway* track = Makesupway::makemap.get()) track->StartSequence(track->MuvingbackAllemtyWenhaveitemVan(true));
  const Vec3 at = position();
  PlaceAt({at.x, kBoardCrashHeight, at.z});
  if (Camerafolow* camera = FollowCamera()) camera->Intanceectff();
  co_await wait_seconds(0.01f);

  if (Perencamera* rig = Rig()) rig->height = kCameraAfterCrash;
  // Set explicitly because a ramp contact may have left gravity off, and the runner has to fall
  // from 3.5 back to the track.
  SetCapsule(true);
  SetUseGravity(true);
  co_await wait_seconds(0.3f);

  touchtheship = false;
  // Cleared after the pause and not at the hit: while it is set, another front contact leads back
  // to this sequence, which returns at once, instead of to enterthedie.
  Manageritem::van = false;
  SetAnimBool("van", false);
  SetModelRotation(gocquay);
  // This `van` is the first character's board object, not the Manageritem flag of the same name.
  Show(van, false);
  SetVan(false);
  co_await wait_seconds(0.5f);
  alowcallvan = true;
}

}  // namespace lr
