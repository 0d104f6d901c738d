/*
 * Each frame takes a damped step in x and y from the object's present position and copies z
 * outright, so z never lags the target.
 */
#include "chaser_camera/TagetLockAT.h"

#include "platform/math.h"
#include "platform/time.h"

namespace lr {

void TagetLockAT::OnFrame() {
  if (!TAGETPLAYER) return;
  const float dt = time().deltaTime;
  const Vec3 wanted = TAGETPLAYER->transform().position();
  const Vec3 at = transform().position();
  const float x = Lerp(at.x, wanted.x + height1, heightDamping1 * dt);
  const float y = Clamp(Lerp(at.y, wanted.y + height, heightDamping * dt), -1.0f, 7.0f);
  transform().SetPosition({x, y, wanted.z});
}

}  // namespace lr
