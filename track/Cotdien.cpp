/*
 * Looks up the lamp once, then leaves the blinking to an endless sequence.
 */
#include "track/Cotdien.h"

#include "platform/sequence.h"

namespace lr {

namespace {

constexpr float kBlinkEvery = 0.5f;

}  // namespace

void Cotdien::OnCreate() {
  cd = gameObject().FindChild("cd");
  StartSequence(Blink());
}

Sequence Cotdien::Blink() {
  for (;;) {
    co_await wait_seconds(kBlinkEvery);
    // `onoff` starts false, so the lamp goes dark at 0.5 s and is lit again at 1.0 s.
    const bool shown = onoff;
    onoff = !onoff;
    if (cd) cd->SetActive(shown);
  }
}

}  // namespace lr
