#include "player/PowerupTimer.h"

#include "chaser_camera/Perencamera.h"
#include "economy/managerdata.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kTick = 0.1f;
constexpr float kHandOver = 0.2f;
constexpr float kFullFlightHold = 3.0f;

// Raised by each restart of the board's timer: a timer started before it ends quietly, so the
// fresh one alone takes the board away. A count, not a flag held during the handover, so a
// scene left in the middle of a handover leaves nothing behind.
int boardRestarts = 0;

int Level(int (managerdata::*read)() const) {
  const managerdata* profile = managerdata::manager.get();
  return profile ? (profile->*read)() : 0;
}

struct Kind {
  bool* flag;
  const char* name;
  int (managerdata::*level)() const;
  void (Playermuving::*reapply)();  // null: the fresh timer alone sets the flag again
};

Kind KindOf(PowerupBar bar) {
  switch (bar) {
    case PowerupBar::giay: return {&Manageritem::giay, "giay", &managerdata::GetDataItemGiay, &Playermuving::GetGiay};
    case PowerupBar::hutcoin:
      return {&Manageritem::hutcoin, "hutcoin", &managerdata::GetDataItemMagnet, &Playermuving::GetIkmagnet};
    default: return {&Manageritem::x2coin, "x2coin", &managerdata::GetDataItemX2, nullptr};
  }
}

Sequence TimedPowerup(Playermuving& runner, PowerupBar bar) {
  const Kind kind = KindOf(bar);
  if (*kind.flag) {
    *kind.flag = false;
    co_await wait_seconds(kHandOver);
    if (kind.reapply) (runner.*kind.reapply)();
    runner.StartSequence(TimedPowerup(runner, bar));
    co_return;
  }
  *kind.flag = true;
  const int lifetime = PowerupTicks(Level(kind.level));
  for (int i = 0; i < lifetime; ++i) {
    co_await wait_seconds(kTick);
    if (!*kind.flag) break;  // a crash, the revive offer or a second pickup
  }
  runner.stopanimationitem(kind.name, kind.name);
}

Sequence BoardTimer(Playermuving& runner) {
  if (Manageritem::van) {
    Manageritem::van = false;
    ++boardRestarts;
    co_await wait_seconds(kHandOver);
    runner.StartSequence(BoardTimer(runner));
    runner.setalowvan();
    co_return;
  }
  Manageritem::van = true;
  const int restarts = boardRestarts;
  for (int i = 0; i < kBoardTicks; ++i) {
    co_await wait_seconds(kTick);
    if (!Manageritem::van || Manageritem::baylongcoin) break;  // a crash, the revive offer, a long flight
  }
  if (restarts == boardRestarts) runner.stopanimationitem("van", "van");
}

Sequence FlightTimer(Playermuving& runner) {
  if (Perencamera* rig = Perencamera::managerscen.get()) rig->GetItemFly();
  const int lifetime = PowerupTicks(Level(&managerdata::GetDataItemFly));
  for (int i = 0; i < lifetime; ++i) {
    co_await wait_seconds(kTick);
    if (!Manageritem::baylongcoin) co_return;  // the trail has ended the flight
  }
  if (!Manageritem::baylongcoin) co_return;
  co_await wait_seconds(kFullFlightHold);
  runner.StartSequence(runner.exitdelaydestroiitemlong());
}

}  // namespace

int PowerupTicks(int level) { return level * 30 + 100; }

Sequence PowerupTimer(Playermuving& runner, PowerupBar bar) {
  switch (bar) {
    case PowerupBar::van: return BoardTimer(runner);
    case PowerupBar::bay: return FlightTimer(runner);
    default: return TimedPowerup(runner, bar);
  }
}

}  // namespace lr
