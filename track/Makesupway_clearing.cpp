// Clearing the track around the runner: after a death, after a crash on a board and at a revive
// paid from the offer, every pattern goes back and out of sight, every coin and item goes, and
// one fresh pattern and a few revive rows are laid in front of the runner.

#include "platform/sequence.h"
#include "platform/world.h"
#include "player/Playermuving.h"
#include "track/Makesupway.h"

namespace lr {

namespace {

constexpr float kReviveCoinsAhead = 16.0f;
constexpr float kInsideMap4 = 90.0f;       // a runner this far into `Map4` is put further on
constexpr float kAfterDeathInMap4 = 85.0f;
constexpr float kAfterCrashInMap4 = 90.0f;
constexpr float kShipsBackFor = 0.02f;
constexpr float kBeforeRestart = 0.2f;
constexpr float kRunOnAfter = 0.2f;

}  // namespace

void Makesupway::ClearForRestart() {
  for (const Ref<GameObject>& object : allemty)
    if (object) object->transform().Translate({0.0f, 0.0f, muving}, Space::Self);
}

// The tunnel has no patterns of its own and its end is close: a runner stopped inside it
// goes on from its centre lane near the far end.
void Makesupway::ReviveInMap4(float ahead) {
  Playermuving* runner = Playermuving::player.get();
  if (!runner || !Map4) return;
  const Vec3 at = runner->transform().position();
  const float start = Map4->transform().position().z;
  if (at.z > start && at.z < start + kInsideMap4) runner->transform().SetPosition({0.0f, at.y, start + ahead});
}

Sequence Makesupway::MuvingbackAllemtyWendie() {
  Playermuving::isplay = false;
  co_await next_frame();
  ClearForRestart();
  Enable();
  Deletecoin();
  randumtheemty();
  if (MapHowToPlay) MapHowToPlay->SetActive(false);
  if (Playermuving* runner = Playermuving::player.get()) {
    StartSequence(CreateCoinWenDie(runner->transform().position().z + kReviveCoinsAhead));
    runner->StartSequence(runner->backtotruposison());
  }
  ReviveInMap4(kAfterDeathInMap4);
}

Sequence Makesupway::MuvingbackAllemtyWenhaveitemVan(bool checkvan) {
  if (!alowback) co_return;
  alowback = false;
  if (!checkvan) Playermuving::isplay = false;
  Playermuving::backnowmuvingship = true;
  co_await wait_seconds(kShipsBackFor);

  Playermuving::backnowmuvingship = false;
  ClearForRestart();
  co_await wait_seconds(kBeforeRestart);

  Enable();
  Deletecoin();
  randumtheemty();
  Playermuving::isplay = true;
  if (MapHowToPlay) MapHowToPlay->SetActive(false);
  Playermuving* runner = Playermuving::player.get();
  if (runner) StartSequence(CreateCoinWenDie(runner->transform().position().z + kReviveCoinsAhead));
  StartSequence(delay(checkvan));
  if (runner) runner->StartSequence(runner->backtotruposison());
  ReviveInMap4(kAfterCrashInMap4);
}

Sequence Makesupway::delay(bool /*cv*/) {
  co_await wait_seconds(kRunOnAfter);
  alowback = true;
  Playermuving::isplay = true;
}

void Makesupway::Backshipitem() {}

}  // namespace lr
