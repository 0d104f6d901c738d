/*
 * Steps forward each frame and turns half round at a tagged marker, so the same forward step then
 * leads back.
 */
#include "track/Walker.h"

#include "platform/physics.h"
#include "platform/time.h"

namespace lr {

void Walker::OnFrame() { transform().Translate({0.0f, 0.0f, speed * time().deltaTime}, Space::Self); }

void Walker::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("point1")) transform().Rotate({0.0f, 180.0f, 0.0f});
  if (other.gameObject().CompareTag("point2")) transform().Rotate({0.0f, -180.0f, 0.0f});
}

}  // namespace lr
