// The mystery box: a box found in a run opens when the revive offer runs out, a box bought in
// the shop at once. A tap opens it and pays one of four equally likely prizes with a sparkle;
// a tap 2 s after the last one on the box closes it, back to the shop or on to the run's
// results. A box pays once each time it is shown: the 5 s gate alone would let a box left on
// screen pay again.

#include <string>

#include "platform/animation.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "economy/managerdata.h"
#include "screens/UImanager.h"

namespace lr {

namespace {

constexpr float kOpenGate = 5.0f;   // from one opening to the next
constexpr float kCloseGate = 2.0f;  // from the last tap on the box to its closing

}  // namespace

void UImanager::openbox() {
  Show(panelbox, true);
  boxpaid = false;
  if (Animator* box = gameObject().GetComponent<Animator>()) {
    box->SetEnabled(true);
    box->SetBool("box", true);
  }
}

void UImanager::tabtothebox() {
  if (alowopen && !boxpaid) {
    alowopen = false;
    StartSequence(DelayforOpen());
    if (Animator* box = gameObject().GetComponent<Animator>()) {
      box->Play("mian", 0);
      box->SetBool("open", true);
    }
    randumiteminthebox();
    Show(showieffcts, true);
  }
  // Each tap holds the box 2 s from now, not from the first tap.
  Closebox = false;
  StopSequence(closeGate_);
  closeGate_ = StartSequence(delayOpen());
}

void UImanager::randumiteminthebox() {
  managerdata* profile = managerdata::manager.get();
  switch (random().Range(0, 4)) {
    case 0:
      ShowText(yourrandumitembox, Text("Get 500 coin", "احصل على 500 عملة"));
      if (profile) profile->savecoin(500);
      break;
    case 1:
      ShowText(yourrandumitembox, Text("Get 1000 coin", "احصل على 1000 عملة"));
      if (profile) profile->savecoin(1000);
      break;
    case 2:
      ShowText(yourrandumitembox, Text("x3 skateboard", "×3 لوح تزلج"));
      if (profile) profile->savevan(3);
      break;
    default:
      ShowText(yourrandumitembox, Text("x1 Key revival", "×1 مفتاح إنعاش"));
      if (profile) profile->savekey(1);
      break;
  }
  boxpaid = true;
  Show(yourrandumitembox ? &yourrandumitembox->gameObject() : nullptr, true);
  Show(showtexbox ? &showtexbox->gameObject() : nullptr, true);
}

void UImanager::tabtoclosebox() {
  if (!Closebox) return;
  Show(showieffcts, false);
  if (Animator* box = gameObject().GetComponent<Animator>()) {
    box->SetBool("open", false);
    box->SetBool("box", false);
    box->SetEnabled(false);
  }
  Show(yourrandumitembox ? &yourrandumitembox->gameObject() : nullptr, false);
  Show(showtexbox ? &showtexbox->gameObject() : nullptr, false);
  Show(panelbox, false);
  if (buyitemboxintheshop) {
    buyitemboxintheshop = false;  // the shop stays open
    return;
  }
  StartSequence(playopenmenumainsocore());
}

Sequence UImanager::DelayforOpen() {
  co_await wait_seconds(kOpenGate);
  alowopen = true;
}

Sequence UImanager::delayOpen() {
  co_await wait_seconds(kCloseGate);
  Closebox = true;
}

}  // namespace lr
