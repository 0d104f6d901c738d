// The physics components: settings kept on the component, the world reached through the
// physics service they entered.

#include <algorithm>

#include "platform/physics.h"
#include "platform/services.h"

namespace lr {

// ---- Rigidbody ---------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return physics_ ? physics_->BodyVelocity(*this) : velocity_; }

// The value is stored as well as passed on, because velocity() answers from velocity_ while
// physics_ is null.
void Rigidbody::SetVelocity(Vec3 velocity) {
  velocity_ = velocity;
  if (physics_) physics_->SetBodyVelocity(*this, velocity);
}

void Rigidbody::SetMass(float mass) {
  // A negative mass is stored as zero: -2 becomes 0. There is no early return for an equal value,
  // so each call configures the body again.
  mass_ = std::max(0.0f, mass);
  if (physics_) physics_->ConfigureBody(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  // An unchanged flag returns early, which spares the service from configuring the body again.
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (physics_) physics_->ConfigureBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (physics_) physics_->ConfigureBody(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  if (freezeRotation_ == freeze) return;
  freezeRotation_ = freeze;
  if (physics_) physics_->ConfigureBody(*this);
}

void Rigidbody::SetContinuousCollision(bool continuous) {
  if (continuous_ == continuous) return;
  continuous_ = continuous;
  if (physics_) physics_->ConfigureBody(*this);
}

void Rigidbody::OnEnable() {
  // The service is looked up at this moment. With none set, the body enters nothing, and the
  // setters only store their values while physics_ is null.
  if (Physics* physics = services().physics) physics->AttachBody(*this);
}

void Rigidbody::OnDisable() {
  // Leaves through physics_, the service it entered, which need not be the one in services() by
  // now.
  if (physics_) physics_->DetachBody(*this);
}

// ---- Collider ----------------------------------------------------------------------------

void Collider::SetCenter(Vec3 center) {
  // Works on a copy of the whole shape, so the kind and dimensions carry over.
  ColliderShape shape = shape_;
  shape.center = center;
  ApplyShape(shape);
}

// The pairs a collider takes part in change kind with the flag: it leaves the world and
// enters it again, ending what it touched.
void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  // Kept in a local so that the attach below doesn't depend on what detaching does to physics_.
  // The flag flips between the two calls: the collider leaves as its old kind and enters as its
  // new one.
  Physics* physics = physics_;
  if (physics) physics->DetachCollider(*this);
  trigger_ = trigger;
  if (physics) physics->AttachCollider(*this);
}

void Collider::ApplyShape(const ColliderShape& shape) {
  // Stored before the call, since ReshapeCollider receives only the collider and has to read the
  // new shape from it.
  shape_ = shape;
  if (physics_) physics_->ReshapeCollider(*this);
}

void Collider::OnEnable() {
  if (Physics* physics = services().physics) physics->AttachCollider(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->DetachCollider(*this);
}

static ColliderShape MakeShape(ColliderKind kind, Vec3 center) {
  ColliderShape shape;
  shape.kind = kind;
  shape.center = center;
  return shape;
}

// The lambda runs in place because the base constructor needs the finished shape before this
// class's own body starts.
BoxCollider::BoxCollider(Vec3 center, Vec3 size) : Collider([&] {
  ColliderShape shape = MakeShape(ColliderKind::Box, center);
  shape.size = size;
  return shape;
}()) {}

void BoxCollider::SetSize(Vec3 size) {
  ColliderShape changed = shape();
  changed.size = size;
  ApplyShape(changed);
}

SphereCollider::SphereCollider(Vec3 center, float radius) : Collider([&] {
  ColliderShape shape = MakeShape(ColliderKind::Sphere, center);
  shape.radius = radius;
  return shape;
}()) {}

void SphereCollider::SetRadius(float radius) {
  ColliderShape changed = shape();
  changed.radius = radius;
  ApplyShape(changed);
}

CapsuleCollider::CapsuleCollider(Vec3 center, float radius, float height) : Collider([&] {
  ColliderShape shape = MakeShape(ColliderKind::Capsule, center);
  shape.radius = radius;
  shape.height = height;
  return shape;
}()) {}

void CapsuleCollider::SetRadius(float radius) { SetShape(center(), radius, height()); }
void CapsuleCollider::SetHeight(float height) { SetShape(center(), radius(), height); }

// Sets all three values with one ApplyShape, so an attached capsule is reshaped once.
// SetRadius(0.5) on a capsule of height 2 arrives here as the current center, 0.5 and 2.
void CapsuleCollider::SetShape(Vec3 center, float radius, float height) {
  ColliderShape changed = shape();
  changed.center = center;
  changed.radius = radius;
  changed.height = height;
  ApplyShape(changed);
}

}  // namespace lr
