/*
 * Waits up to a second at random, then turns the disc's drawn look each frame. The same frame step
 * destroys the coin when no run is in progress and the runner is past z = 10.
 */
#include "track/coin.h"

#include "platform/random.h"
#include "platform/sequence.h"
#include "platform/time.h"
#include "platform/world.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kSpinDegreesPerSecond = 150.0f;
constexpr float kMenuDepth = 10.0f;  // a runner this far along has left the menu

}  // namespace

void coin::OnCreate() {
  rotaychidcoi = false;
  StartSequence(StartSpin());
}

Sequence coin::StartSpin() {
  co_await wait_seconds(random().Range(0.0f, 1.0f));
  rotaychidcoi = true;
}

void coin::OnFrame() {
  if (rotaychidcoi && rotaychidcoimian) {
    // The renderer is looked up again only when the part changes or the reference is empty, not on
    // every frame.
    if (lookOf_ != rotaychidcoimian || !look_) {  // the part is set from outside, after creation
      lookOf_ = rotaychidcoimian;
      look_ = rotaychidcoimian->GetComponent<MeshRenderer>();
    }
    // Normalizing each time keeps rounding errors from building up in the rotation.
    if (MeshRenderer* disc = look_.get())
      disc->drawnTurn = glm::normalize(disc->drawnTurn * FromEuler({0.0f, kSpinDegreesPerSecond * time().deltaTime, 0.0f}));
  }
  const Playermuving* runner = Playermuving::player.get();
  if (!Playermuving::isplay && runner && runner->transform().position().z > kMenuDepth) world().Destroy(&gameObject());
}

}  // namespace lr
