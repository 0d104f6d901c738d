// The power-up timer bars of the in-run display. Each bar is a timed sequence on the
// controller: it switches its power-up's flag on, fills its slider one tick (0.1 s of game
// time) at a time and, once full, ends the power-up through the runner. Whoever clears the
// flag (a crash, the revive offer, a second pickup of the same kind) ends the bar at its next
// tick. The headstart flight's bar only watches: the runner starts and ends that flight, and
// the bar ends it 3 s after filling if its trail has not.

#include "chaser_camera/Perencamera.h"
#include "economy/managerdata.h"
#include "platform/ui.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"

namespace lr {

namespace {

constexpr float kTick = 0.1f;
constexpr float kHandOver = 0.2f;      // a second pickup: the running bar ends, then a fresh one starts
constexpr int kBoardTicks = 300;       // 30 s whatever the upgrades
constexpr float kFullFlightHold = 3.0f;

void ShowBar(Slider* slider, GameObject* panel, bool shown) {
  if (slider) slider->gameObject().SetActive(shown);
  Show(panel, shown);
}

// The bar starts from empty, its maximum the power-up's lifetime.
void ResetBar(Slider* slider, int ticks) {
  if (!slider) return;
  slider->SetMaxValue(static_cast<float>(ticks));
  slider->SetValue(0.0f);
}

void Fill(Slider* slider, float shown, bool enable) {
  if (!slider) return;
  if (enable) slider->SetEnabled(true);
  slider->SetValue(shown);
}

int Level(int (managerdata::*read)() const) {
  const managerdata* profile = managerdata::manager.get();
  return profile ? (profile->*read)() : 0;
}

void EndOnRunner(const char* name) {
  if (Playermuving* runner = Playermuving::player.get()) runner->stopanimationitem(name, name);
}

}  // namespace

int UImanager::Getvalueslider(int level) { return level * 30 + 100; }

// ==== Super sneakers, coin magnet, double coins ===============================================

Sequence UImanager::delayslideritemgiay() {
  if (Manageritem::giay) {
    Manageritem::giay = false;  // the running bar ends at its next tick
    co_await wait_seconds(kHandOver);
    if (Playermuving* runner = Playermuving::player.get()) runner->GetGiay();
    StartSequence(delayslideritemgiay());
    co_return;
  }
  Manageritem::giay = true;
  const int lifetime = Getvalueslider(Level(&managerdata::GetDataItemGiay));
  ShowBar(timeriteamgiay, panelslidergiay, true);
  ResetBar(timeriteamgiay, lifetime);
  float shown = 0.0f;
  for (int i = 0; i < lifetime; ++i) {
    shown += 1.0f;
    Fill(timeriteamgiay, shown, true);
    co_await wait_seconds(kTick);
    if (!Manageritem::giay) break;
  }
  ShowBar(timeriteamgiay, panelslidergiay, false);
  EndOnRunner("giay");
}

Sequence UImanager::delayslideritemhut() {
  if (Manageritem::hutcoin) {
    Manageritem::hutcoin = false;
    co_await wait_seconds(kHandOver);
    if (Playermuving* runner = Playermuving::player.get()) runner->GetIkmagnet();
    StartSequence(delayslideritemhut());
    co_return;
  }
  Manageritem::hutcoin = true;
  const int lifetime = Getvalueslider(Level(&managerdata::GetDataItemMagnet));
  ShowBar(timeriteamhut, panelsliderhut, true);
  ResetBar(timeriteamhut, lifetime);
  if (timeriteamhut) timeriteamhut->SetEnabled(true);
  valuex2 = 0.0f;
  for (int i = 0; i < lifetime; ++i) {
    valuex2 += 1.0f;
    Fill(timeriteamhut, valuex2, false);
    co_await wait_seconds(kTick);
    if (!Manageritem::hutcoin) break;
  }
  ShowBar(timeriteamhut, panelsliderhut, false);
  EndOnRunner("hutcoin");
}

Sequence UImanager::delayslideritemx2() {
  if (Manageritem::x2coin) {
    Manageritem::x2coin = false;
    co_await wait_seconds(kHandOver);
    StartSequence(delayslideritemx2());  // the fresh bar alone sets the flag again
    co_return;
  }
  Manageritem::x2coin = true;
  const int lifetime = Getvalueslider(Level(&managerdata::GetDataItemX2));
  ShowBar(timeriteamx2, panelsliderx2, true);
  ResetBar(timeriteamx2, lifetime);
  float shown = 0.0f;
  for (int i = 0; i < lifetime; ++i) {
    shown += 1.0f;
    Fill(timeriteamx2, shown, true);
    if (!Manageritem::x2coin) break;  // looked at before the wait, not after
    co_await wait_seconds(kTick);
  }
  ShowBar(timeriteamx2, panelsliderx2, false);
  EndOnRunner("x2coin");
}

// ==== Board ===================================================================================

Sequence UImanager::delayslideritem() {
  if (Manageritem::van) {
    // The running bar sees the flag gone while `alowdelay` is false and leaves the board on.
    Manageritem::van = false;
    alowdelay = false;
    co_await wait_seconds(kHandOver);
    alowdelay = true;
    StartSequence(delayslideritem());
    if (Playermuving* runner = Playermuving::player.get()) runner->setalowvan();
    co_return;
  }
  Manageritem::van = true;
  ResetBar(timeriteam, kBoardTicks);
  float shown = 0.0f;
  for (int i = 0; i < kBoardTicks; ++i) {
    ShowBar(timeriteam, panelslidervan, true);  // the flight bar may have hidden it
    shown += 1.0f;
    Fill(timeriteam, shown, true);
    co_await wait_seconds(kTick);
    if (!Manageritem::van || Manageritem::baylongcoin) break;
  }
  ShowBar(timeriteam, panelslidervan, false);
  if (alowdelay) EndOnRunner("van");
}

// ==== Headstart flight ========================================================================

Sequence UImanager::delayslideritembay() {
  if (Perencamera* rig = Perencamera::managerscen.get()) rig->GetItemFly();
  const int lifetime = Getvalueslider(Level(&managerdata::GetDataItemFly));
  ShowBar(timeriteambay, panelsliderbay, true);
  ResetBar(timeriteambay, lifetime);
  ShowBar(timeriteam, panelslidervan, false);
  float shown = 0.0f;
  for (int i = 0; i < lifetime; ++i) {
    shown += 1.0f;
    Fill(timeriteambay, shown, true);
    co_await wait_seconds(kTick);
    if (!Manageritem::baylongcoin) {  // the trail's end came first
      ShowBar(timeriteambay, panelsliderbay, false);
      co_return;
    }
  }
  if (Manageritem::baylongcoin) {
    co_await wait_seconds(kFullFlightHold);
    if (Playermuving* runner = Playermuving::player.get()) runner->StartSequence(runner->exitdelaydestroiitemlong());
  }
  ShowBar(timeriteambay, panelsliderbay, false);
}

void UImanager::DeleteAllSlider() {
  for (Slider* slider : {timeriteam, timeriteamhut, timeriteamx2, timeriteamgiay, timeriteambay})
    if (slider) slider->SetEnabled(false);
}

}  // namespace lr
