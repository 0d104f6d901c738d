/*
 * Switches a marker off instead of destroying it, so the object can be shown again.
 */
#include "track/HidecoinEffct.h"

#include "platform/physics.h"

namespace lr {

void HidecoinEffct::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("hidecoin")) other.gameObject().SetActive(false);
}

}  // namespace lr
