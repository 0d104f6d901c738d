/*
 * Reacts to a trigger entry by changing the runner's velocity and the world's gravity, whichever
 * object came in.
 */
#include "track/Onhaveitemgiay.h"

#include "platform/physics.h"
#include "platform/services.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr Vec3 kThrow{0.0f, 5.0f, 0.0f};
constexpr Vec3 kGravity{0.0f, -15.0f, 0.0f};

}  // namespace

void Onhaveitemgiay::OnTriggerEnter(Collider& other) {
  if (!Playermuving::isplay) return;
  const GameObject& object = other.gameObject();
  if (object.CompareTag("coin") || object.CompareTag(gameObject().tag())) return;
  // The throw replaces the whole velocity, sideways and forward parts included. Gravity is set
  // even when no runner or body is found.
  if (Playermuving* runner = Playermuving::player.get())
    if (Rigidbody* body = runner->gameObject().GetComponent<Rigidbody>()) body->SetVelocity(kThrow);
  if (Physics* physics = services().physics) physics->SetGravity(kGravity);
}

}  // namespace lr
