#include "chaser_camera/folow.h"

#include "chaser_camera/selection.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/time.h"

namespace lr {

namespace {
constexpr float kLowest = -1.0f;
constexpr float kHighest = 7.0f;
// He steps up onto what is at most this far above his feet (a ramp, a roof he runs into)
// and never onto a bridge's deck overhead.
constexpr float kStepUp = 4.0f;
constexpr float kLookDown = 12.0f;
constexpr int kMostTriggers = 8;  // coins and volumes passed through on the way down
}  // namespace

std::optional<float> GroundBelow(Physics* physics, Vec3 feet) {
  if (!physics) return std::nullopt;
  Vec3 from = feet + Vec3(0.0f, kStepUp, 0.0f);
  float left = kLookDown;
  for (int i = 0; i < kMostTriggers && left > 0.0f; ++i) {
    RaycastHit hit;
    Collider* found = physics->Raycast(from, {0.0f, -1.0f, 0.0f}, left, &hit);
    if (!found) return std::nullopt;
    if (!found->isTrigger()) return hit.point.y;
    constexpr float kPast = 0.01f;
    left -= hit.distance + kPast;
    from = hit.point - Vec3(0.0f, kPast, 0.0f);
  }
  return std::nullopt;
}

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
  const float z = wanted.z - distance;
  // On the ground he stands on, not at the runner's height: up a ramp and onto a roof
  // through nothing solid, down again as soon as she drops down.
  const std::optional<float> ground = GroundBelow(services().physics, {x, at.y, z});
  const float y = ground ? Clamp(*ground, kLowest, kHighest)
                         : Clamp(Lerp(at.y, wanted.y + height, heightDamping * dt), kLowest, kHighest);
  transform().SetPosition({x, y, z});
}

}  // namespace lr
