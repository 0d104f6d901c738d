/*
 * When the player enters, switches on each car that is set and stores its position through the
 * pointer from `slot`, so `Disappera` can read the same fields later.
 */
#include "track/Create.h"

#include "platform/physics.h"

namespace lr {

// `position` points into this component and must not outlive it; any index outside 0 to 5 gives
// the seventh car.
Create::Slot Create::slot(int index) {
  switch (index) {
    case 0: return {Car1, &Position1};
    case 1: return {Car2, &Position2};
    case 2: return {Car3, &Position3};
    case 3: return {Car4, &Position4};
    case 4: return {Car5, &Position5};
    case 5: return {Car6, &Position6};
    default: return {Car7, &Position7};
  }
}

void Create::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  for (int i = 0; i < 7; ++i) {
    const Slot s = slot(i);
    if (!s.car) continue;
    s.car->SetActive(true);
    *s.position = s.car->transform().position();
  }
}

}  // namespace lr
