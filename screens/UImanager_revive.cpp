// The game-flow controller's side of a death: the best score and the coins saved, the revive
// offer with its key price and countdown, the revive itself and the end of a run.

#include <climits>
#include <string>

#include "audio_settings/Soundmanager.h"
#include "chaser_camera/Camerafolow.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "platform/camera.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"
#include "screens/UImanager_local.h"
#include "screens/autoscale.h"
#include "screens/inthepanelpause.h"
#include "track/Makesupway.h"
#include "track/goodCPU.h"

namespace lr {

using flow_local::KeysOwned;
using flow_local::Profile;

namespace {

constexpr int kOfferTicks = 100;          // 100 ticks of 0.075 s: 7.5 s of game time
constexpr float kOfferTick = 0.075f;
constexpr float kOfferOpens = 0.25f;      // after the death
constexpr float kAfterOffer = 1.0f;       // from a revive, or the last tick, to the offer's end
constexpr float kCameraAfterRevive = 3.0f;
constexpr float kBoardLockSeconds = 3.0f;
constexpr float kFarClipAtRunEnd = 3.0f;  // the road behind the game-over screens is not drawn
constexpr int kSpeedUpAfterRun = 5000;
constexpr Vec4 kUnaffordable{0.45f, 0.45f, 0.5f, 0.75f};  // the pay-keys button with too few keys

void PutChaserBack() {
  if (emty* chaser = emty::emtyplayer.get()) chaser->ResutTranformemty();
}

void RaiseCamera() {
  if (Perencamera* rig = Perencamera::managerscen.get()) rig->height = kCameraAfterRevive;
}

}  // namespace

int KeyPrice(int checkthedie) {
  if (checkthedie <= 1) return 1;
  if (checkthedie == 2) return 2;
  if (checkthedie >= 31) return INT_MAX;  // a price past any key count, not an overflow
  return 1 << checkthedie;
}

// ==== Death ===================================================================================

void UImanager::Lost() {
  // The death stopped the run in this step, before the frame's display: the counters left on
  // screen behind the offer and the results take this step's pickups and score too.
  ShowRunCounters();
  if (autoscale* zeros = autoscale::atsc.get()) zeros->toscale();
  managerdata* profile = Profile();
  // A run at the gentler speed keeps a best of its own and never replaces the real one.
  if (profile && !assistedrun && profile->getmuving() < coinmuving) {
    ShowText(newsoccoretxt, std::to_string(coinmuving));
    showthenewsocore = true;
  }
  if (KeyValueStore* store = services().store) {
    if (!store->HasKey("hd")) {
      store->SetInt("hd", 1);  // the first run on this device has ended: no tutorial again
      Makesupway::isnewgame = false;
    }
    store->Flush();
  }
  if (profile) {
    if (assistedrun)
      profile->saveassistbest(coinmuving);
    else
      profile->savemuving(coinmuving);
    // Each death of a run sees all of its coins; only those not yet credited are added.
    if (coin < coincredited) coincredited = 0;  // the count was started again elsewhere
    if (coin > coincredited) profile->savecoin(coin - coincredited);
    coincredited = coin;
  }
  ShowText(showhighscoreinpanellost, std::to_string(profile ? profile->getmuving() : 0));

  if (!alowcall) return;  // one offer a death: a crash and a catch together call this twice
  alowcall = false;
  checkthedie += 1;
  ShowText(yourkey, std::to_string(KeysOwned()));
  ShowText(yourkeyneed, std::to_string(needkey));
  StartSequence(delayforAgain());
}

void UImanager::ontheseleckey() { selectkey = true; }

void UImanager::Nothanks() { declined = true; }

void UImanager::showNorinnapkey() { Show(notinapkey, true); }

void UImanager::Hidenotinnapkey() { Show(notinapkey, false); }

// ==== The offer ===============================================================================

Sequence UImanager::delayforAgain() {
  co_await wait_seconds(kOfferOpens);

  Show(panelseleckey, true);
  if (Manageritem* items = Manageritem::mngitem.get()) items->DeleteAllItemWendie();
  needkey = KeyPrice(checkthedie);
  ShowText(yourkeyneed, std::to_string(needkey));
  // Too few keys: the button still answers (with the notice), but does not look like a way on.
  if (seleckeyimage) seleckeyimage->colour = KeysOwned() >= needkey ? Vec4(1.0f) : kUnaffordable;
  selectkey = false;
  isRewarded = false;
  declined = false;
  if (Playermuving* runner = Playermuving::player.get()) runner->Enterdieinfart();
  Show(btnitemfly, false);
  Show(panellost, false);
  DeleteAllSlider();
  int i = 0;
  co_await wait_seconds(kOfferTick);

  while (true) {
    if (selectkey) {
      const int owned = KeysOwned();
      if (owned >= needkey) {
        Revive();
        ShowText(yourkey, std::to_string(owned));
        if (managerdata* profile = Profile()) profile->savekey(-needkey);
        PutChaserBack();
        RaiseCamera();
        co_await wait_seconds(kAfterOffer);
        break;
      }
      selectkey = false;
      showNorinnapkey();
      continue;  // the same tick goes on: a video, or the countdown
    }
    if (isRewarded) {
      Revive();
      PutChaserBack();
      RaiseCamera();
      co_await wait_seconds(kAfterOffer);
      break;
    }
    if (declined) {
      // Declined: the rest of the countdown goes at once, and the run ends as when it runs out.
      declined = false;
      if (timerforkey) timerforkey->SetValue(0.0f);
      EndOfRun();
      co_await wait_seconds(kAfterOffer);
      break;
    }
    if (timerforkey) timerforkey->SetValue(timerforkey->value() - 1.0f);
    if (i == kOfferTicks - 1) EndOfRun();
    i += 1;
    if (i >= kOfferTicks) {
      co_await wait_seconds(kAfterOffer);
      break;
    }
    co_await wait_seconds(kOfferTick);
  }

  if (!selectkey)
    if (Perencamera* rig = Perencamera::managerscen.get()) rig->StartSequence(rig->delayfolowcameradie());
  alowcall = true;
  if (timerforkey) timerforkey->SetValue(static_cast<float>(kOfferTicks));
}

Sequence UImanager::Delayvankey() {
  getvan = false;
  co_await wait_seconds(kBoardLockSeconds);
  getvan = true;
}

Sequence UImanager::playnowintheseleckey() {
  Show(panelseleckey, false);
  if (Playermuving* runner = Playermuving::player.get()) runner->playnowthehere();
  co_await wait_seconds(0.5f);
}

void UImanager::Revive() {
  if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayAgain();
  if (getvan) StartSequence(Delayvankey());
  alowcall = true;
  Playermuving* runner = Playermuving::player.get();
  if (runner) {
    runner->StartSequence(runner->EffectWenHavaeItem());
    runner->OurtCut();
  }
  if (Makesupway* track = Makesupway::makemap.get())
    track->StartSequence(track->MuvingbackAllemtyWenhaveitemVan(false));
  StartSequence(playnowintheseleckey());
  if (Camerafolow* camera = Camerafolow::camfolowplayer.get()) camera->Intanceectff();
  if (runner) runner->backtodie();
}

void UImanager::EndOfRun() {
  if (goodCPU* volume = goodCPU::intance.get()) volume->GetStartrotay(false);
  if (Camerafolow* camera = Camerafolow::camfolowplayer.get())
    if (Camera* view = camera->gameObject().GetComponent<Camera>()) view->farClipPlane = kFarClipAtRunEnd;
  Playermuving* runner = Playermuving::player.get();
  if (runner) runner->OurtCut();
  inthepanelpause::playagain = true;
  Playermuving::isplay = false;
  checkthedie = 0;
  needkey = 0;
  coinforuplv = kSpeedUpAfterRun;
  coincredited = 0;  // the next run's coins are all new
  if (runner) runner->StartSequence(runner->playagain(0));
  if (Manageritem::box) {
    // A box picked up in the run first; closing it leads on to the results.
    time().timeScale = 1.0f;
    Show(panelbox, true);
    openbox();
    Manageritem::box = false;
  } else {
    StartSequence(playopenmenumainsocore());
  }
  Show(BtnPause, false);
  if (!showthenewsocore) Show(panelseleckey, false);
}

}  // namespace lr
