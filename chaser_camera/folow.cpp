#include "chaser_camera/folow.h"

#include "chaser_camera/selection.h"
#include "platform/math.h"
#include "platform/time.h"

namespace lr {

namespace {
constexpr float kLowest = -1.0f;
constexpr float kHighest = 7.0f;
}  // namespace

void folow::OnCreate() {
  distance = 20.0f;
  height1 = 0.0f;
}

void folow::OnStart() { target = ActiveCharacter(); }

void folow::OnFrame() {
  if (!target) return;
  const float dt = time().deltaTime;
  const Vec3 wanted = target->transform().position();
  const Vec3 at = transform().position();
  const float x = Lerp(at.x, wanted.x + height1, heightDamping1 * dt);
  const float y = Clamp(Lerp(at.y, wanted.y + height, heightDamping * dt), kLowest, kHighest);
  transform().SetPosition({x, y, wanted.z - distance});
}

}  // namespace lr
