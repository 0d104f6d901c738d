/*
 * Walks the same seven slots that `Create` filled, so it counts on that trigger having fired first
 * to record the positions.
 */
#include "track/Disappera.h"

#include "platform/physics.h"
#include "track/Create.h"

namespace lr {

void Disappera::OnTriggerEnter(Collider& other) {
  if (!Objects || !other.gameObject().CompareTag("Player")) return;
  for (int i = 0; i < 7; ++i) {
    const Create::Slot s = Objects->slot(i);
    if (!s.car) continue;
    s.car->transform().SetPosition(*s.position);
    s.car->SetActive(false);
  }
}

}  // namespace lr
