/*
 * Entry and exit share one tag test, but "x2coin" is tested for on entry alone.
 */
#include "track/GoddCPUshow.h"

#include "platform/physics.h"
#include "platform/world.h"
#include "track/goodCPU.h"

namespace lr {

void GoddCPUshow::OnTriggerEnter(Collider& other) {
  GameObject& item = other.gameObject();
  if (!IsVolumeItemTag(item) && !item.CompareTag("x2coin")) return;
  // Only direct children are switched on; the item's own active state is left as it is.
  for (int i = 0; i < item.childCount(); ++i) item.child(i)->SetActive(true);
}

void GoddCPUshow::OnTriggerLeave(Collider& other) {
  GameObject& item = other.gameObject();
  if (IsVolumeItemTag(item)) world().Destroy(&item);
}

}  // namespace lr
