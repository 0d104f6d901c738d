// Drawn poses between physics steps.

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/drawn_pose.h"
#include "engine/core/world_impl.h"

namespace lr {

struct DrawnPoseAccess {
  // Reading through position() and rotation() brings the cached world pose up to date first, so
  // the noted start includes a parent's latest move.
  static void NoteStart(Transform& t) {
    t.stepFromPosition_ = t.position();
    t.stepFromRotation_ = t.rotation();
    t.stepFromSet_ = true;
  }
  static bool Set(const Transform& t) { return t.stepFromSet_; }
  static Vec3 FromPosition(const Transform& t) { return t.stepFromPosition_; }
  static Quat FromRotation(const Transform& t) { return t.stepFromRotation_; }
  static void Forget(Transform& t) { t.stepFromSet_ = false; }
};

void GameObject::SetInterpolated(bool interpolated) {
  if (interpolated_ == interpolated || destroyed()) return;
  interpolated_ = interpolated;
  // View entries remember the nearest interpolated object above them, so the whole subtree's
  // entries must be made anew.
  world_->impl().viewSet.NoteTree(*this, true);
  auto& list = world_->impl().interpolated;
  if (interpolated) {
    list.push_back(this);
  } else {
    std::erase(list, this);
    // Otherwise switching it on again would blend from an old start until the next step notes one.
    DrawnPoseAccess::Forget(transform_);
  }
}

void World::Impl::NoteStepStart() {
  for (GameObject* o : interpolated)
    if (!o->destroyed()) DrawnPoseAccess::NoteStart(o->transform());
}

float StepFraction(const World& world) {
  const World::Impl& host = world.impl();
  const double step = host.time.fixedDeltaTime;
  if (step <= 0.0) return 1.0f;
  // With a step of 0.02 and 0.005 left in the accumulator, the fraction is 0.25.
  return static_cast<float>(std::clamp(host.physicsAccumulator / step, 0.0, 1.0));
}

Mat4 DrawnPoseOf(const GameObject& object, float fraction) {
  const Transform& t = object.transform();
  if (!object.interpolated() || !DrawnPoseAccess::Set(t)) return t.localToWorld();
  const Vec3 from = DrawnPoseAccess::FromPosition(t);
  const Vec3 to = t.position();
  const Vec3 travel = to - from;
  // A jump longer than kTeleportDistance is drawn at its end, not swept across the gap.
  if (glm::dot(travel, travel) > kTeleportDistance * kTeleportDistance) return t.localToWorld();
  const Vec3 position = from + travel * fraction;
  const Quat rotation = glm::normalize(glm::slerp(DrawnPoseAccess::FromRotation(t), t.rotation(), fraction));
  return glm::scale(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation), t.lossyScale());
}

// Takes the current world matrix off and puts the drawn one on, so multiplying it before a
// descendant's world matrix carries that descendant along.
Mat4 DrawnCorrectionOf(const GameObject& object, float fraction) {
  if (!object.interpolated() || !DrawnPoseAccess::Set(object.transform())) return Mat4(1.0f);
  return DrawnPoseOf(object, fraction) * glm::affineInverse(object.transform().localToWorld());
}

Mat4 DrawnLocalToWorld(const GameObject& object) {
  // The nearest one is enough: its noted pose is in world space and already holds the motion of
  // those above it.
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->interpolated())
      return DrawnCorrectionOf(*o, StepFraction(object.world())) * object.transform().localToWorld();
  return object.transform().localToWorld();
}

}  // namespace lr
