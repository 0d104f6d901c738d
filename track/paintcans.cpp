/*
 * Switches one scene object from trigger entry and exit, matching the other object by name.
 */
#include "track/paintcans.h"

#include "platform/physics.h"

namespace lr {

void paintcans::OnTriggerEnter(Collider& other) {
  if (PHUN && other.gameObject().name() == "pain") PHUN->SetActive(true);
}

void paintcans::OnTriggerLeave(Collider& other) {
  if (PHUN && other.gameObject().name() == "pain") PHUN->SetActive(false);
}

}  // namespace lr
