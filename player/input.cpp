#include "player/input.h"

#include "platform/input.h"
#include "platform/services.h"
#include "platform/time.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"

namespace lr {

namespace {
constexpr float kDoubleTapSeconds = 0.2f;  // from the first press to the second
constexpr float kRearmSeconds = 1.0f;
}  // namespace

void input::OnFrame() {
  if (!Playermuving::player || !Playermuving::isplay || Manageritem::van) return;
  getinputitemvan();
}

void input::getinputitemvan() {
  const float frame = time().deltaTime;
  delaytimerforitemvan += frame;
  const Playermuving* runner = Playermuving::player.get();
  const Input* pointerInput = services().input;
  if (!runner || !pointerInput || pointerInput->pointerTakenByUi()) return;
  const Vec3 at = runner->transform().position();
  if (Manageritem::baycoin || at.y >= 11.0f || at.z <= -2.0f || !UImanager::getvan || frame == 0.0f) return;

  // The press that is seen as the first of a double tap is never its second as well: after a
  // stray release (the finger that was down when the watch re-armed, or that left a menu
  // button), or with a press and release in one frame (a touchpad click), a single tap would
  // otherwise use a board.
  const PointerState& pointer = pointerInput->pointer();
  const bool firstPress = pointer.pressed && alow == 0;
  if (firstPress) {
    alow = 1;
    lasttimer = delaytimerforitemvan;
  }
  if (pointer.released && alow1 == 0) alow1 = 1;
  if (pointer.pressed && !firstPress && alow == 1 && alow1 == 1) {
    secontme = delaytimerforitemvan;
    if (delaytimerforitemvan - lasttimer <= kDoubleTapSeconds && !Manageritem::baycoin) StartSequence(inthevanite());
    StartSequence(delayclicagain());
  }
}

Sequence input::inthevanite() {
  co_await next_frame();
  if (Playermuving* runner = Playermuving::player.get()) runner->StartSequence(runner->delayfordestroiitemmain());
}

Sequence input::delayclicagain() {
  co_await wait_seconds(kRearmSeconds);
  alow = 0;
  alow1 = 0;
}

}  // namespace lr
