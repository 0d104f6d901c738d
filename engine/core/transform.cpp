#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world_impl.h"
#include "platform/object.h"

namespace lr {

// World values are cached and recomputed on read after a move of this object or a parent.
void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  if (const GameObject* parent = owner_->parent()) {
    const Transform& p = parent->transform();
    if (p.worldDirty_) p.UpdateWorld();
    worldRotation_ = glm::normalize(p.worldRotation_ * localRotation_);
    worldScale_ = p.worldScale_ * localScale_;
    worldPosition_ = p.worldPosition_ + p.worldRotation_ * (p.worldScale_ * localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  worldDirty_ = false;
  matrixDirty_ = true;
  ++worldStamp_;
}

// A dirty transform's whole subtree is dirty already (a child reads through its parent),
// and watched objects were noted when they became dirty. The runner's model is marked twice
// a physics step, so the walk reads the children in place rather than through child(i).
void Transform::MarkMoved() {
  GameObject& owner = *owner_;
  if (owner.inInterface_) owner.world().impl().InterfaceChanged();
  if (worldDirty_) return;
  worldDirty_ = true;
  if (owner.watchMoves_) owner.world().impl().NoteMoved(owner);
  for (const auto& child : owner.children_) {
    Transform& t = child->transform_;
    if (t.worldDirty_ && !child->inInterface_) continue;  // its subtree is dirty already
    t.MarkMoved();
  }
}

Vec3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(Vec3 world) {
  if (const GameObject* parent = owner_->parent())
    localPosition_ = parent->transform().InverseTransformPoint(world);
  else
    localPosition_ = world;
  MarkMoved();
}

void Transform::SetRotation(Quat world) {
  if (const GameObject* parent = owner_->parent())
    localRotation_ = glm::normalize(glm::inverse(parent->transform().rotation()) * world);
  else
    localRotation_ = glm::normalize(world);
  MarkMoved();
}

Vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

void Transform::SetLocalPosition(Vec3 local) {
  localPosition_ = local;
  MarkMoved();
}

void Transform::SetLocalRotation(Quat local) {
  localRotation_ = glm::normalize(local);
  MarkMoved();
}

Vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkMoved();
}

Vec3 Transform::forward() const { return rotation() * kForward; }
Vec3 Transform::right() const { return rotation() * kRight; }
Vec3 Transform::up() const { return rotation() * kUp; }

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat turn = FromEuler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = AngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 direction = worldTarget - position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  UpdateWorld();
  const Vec3 unrotated = glm::inverse(worldRotation_) * (world - worldPosition_);
  const auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
  return unrotated / Vec3(safe(worldScale_.x), safe(worldScale_.y), safe(worldScale_.z));
}

Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }

// Kept between moves: the visibility stage asks for every shown mesh's every frame, and most
// of the track stands still.
Mat4 Transform::localToWorld() const {
  UpdateWorld();
  if (matrixDirty_) {
    worldMatrix_ = glm::scale(glm::translate(Mat4(1.0f), worldPosition_) * glm::mat4_cast(worldRotation_), worldScale_);
    matrixDirty_ = false;
  }
  return worldMatrix_;
}

}  // namespace lr
