#pragma once
// Physics: rigid bodies, colliders, the global gravity, ray casts, and the contact and
// trigger events they raise.
//
// A collider belongs to the rigid body on its object or on the nearest parent that has one,
// and moves with it; a collider with no body is static: it stands where its object stands
// and follows the object when code moves it. A kinematic body follows its object's
// transform; a dynamic body is moved by the physics and writes its position back to its
// object after each step, and code that moves its object moves it there, keeping its velocity.
// A trigger volume that travels with the runner needs a body (kinematic, say): two
// colliders without one never meet.
//
// Events, delivered after each physics step in a stable order (the order the colliders
// were switched on), to the components of both colliders' objects, and also to the body's
// object when a collider sits on a child of its body:
//   OnContactBegin / Stay / End    two solid colliders touch, at least one on a dynamic body
//   OnTriggerEnter / Stay / Leave  two colliders overlap, at least one a trigger and at least
//                                  one on a body (dynamic or kinematic); a trigger's overlap
//                                  is the overlap of the two shapes' bounding boxes
// An event reaches only the components whose class overrides its hook (HookBits): pairs whose
// objects have no such component cost no event, and those that listen hear the same events
// in the same order as if every object listened. Two static colliders never report. A collider switched off, hidden or destroyed ends its
// contacts and overlaps once (right after the event being delivered, else before the next
// step or at the end of the frame) and reports nothing afterwards.
//
// Colliders and bodies take the physics service of their world when they are switched on;
// without one they keep their settings and do nothing.

#include "platform/math.h"
#include "platform/object.h"

namespace lr {

class Rigidbody;
struct ColliderSlot;   // the engine's record of a collider in its world
struct BodySlot;       // the engine's record of a body in its world
struct PhysicsAccess;  // the engine's access to the components' links

// ---- Ray casts -------------------------------------------------------------------------

struct RaycastHit {
  Collider* collider = nullptr;  // null: the ray met nothing
  Vec3 point{0.0f};              // where the ray met the collider, world space
  Vec3 normal{0.0f};             // the collider's surface normal there
  float distance = 0.0f;         // from the ray's origin
};

// ---- The physics service (Services::physics) ---------------------------------------------

class Physics {
 public:
  virtual ~Physics() = default;

  virtual Vec3 gravity() const = 0;                // acceleration of every body that uses gravity
  virtual void SetGravity(Vec3 gravity) = 0;       // in force from the next step on, for every body
  // Nearest collider (trigger or solid) along the ray within maxDistance, or null; fills hit.
  virtual Collider* Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr) = 0;

 protected:
  // ---- The components' link (called by Collider and Rigidbody) ----
  friend class Collider;
  friend class Rigidbody;
  virtual void AttachCollider(Collider& collider) = 0;  // switched on and shown: enters the world
  virtual void DetachCollider(Collider& collider) = 0;  // switched off, hidden or destroyed: leaves it
  virtual void ReshapeCollider(Collider& collider) = 0; // its shape changed
  virtual void AttachBody(Rigidbody& body) = 0;
  virtual void DetachBody(Rigidbody& body) = 0;
  virtual void ConfigureBody(Rigidbody& body) = 0;      // mass, gravity, kinematic, rotation or continuity changed
  virtual Vec3 BodyVelocity(const Rigidbody& body) const = 0;
  virtual void SetBodyVelocity(Rigidbody& body, Vec3 velocity) = 0;
};

// ---- Rigid body ------------------------------------------------------------------------------

class Rigidbody final : public Component {
 public:
  // ---- Motion ----
  Vec3 velocity() const;                           // world units per second
  void SetVelocity(Vec3 velocity);

  // ---- Settings (each takes effect at once) ----
  float mass() const { return mass_; }
  void SetMass(float mass);                        // 0: weightless, still moved by the physics
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);               // kinematic: follows its transform each step
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);             // contacts never turn the body
  bool continuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool continuous);    // fast bodies do not pass through thin colliders

  // ---- Hooks ----
  void OnEnable() override;                        // enters the physics world
  void OnDisable() override;                       // leaves it, keeping its velocity

 private:
  friend struct PhysicsAccess;
  Physics* physics_ = nullptr;
  BodySlot* slot_ = nullptr;
  Vec3 velocity_{0.0f};  // while out of the world
  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool freezeRotation_ = false;
  bool continuous_ = false;
};

// ---- Colliders -------------------------------------------------------------------------------

enum class ColliderKind { Box, Sphere, Capsule };

// A collider's shape in its object's space; the object's scale applies on top.
struct ColliderShape {
  ColliderKind kind = ColliderKind::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};      // box: full size on each axis
  float radius = 0.5f;  // sphere and capsule
  float height = 2.0f;  // capsule: end to end along y, caps included
};

class Collider : public Component {
 public:
  const ColliderShape& shape() const { return shape_; }
  Vec3 center() const { return shape_.center; }
  void SetCenter(Vec3 center);
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);                   // a trigger overlaps and reports, never pushes
  Rigidbody* attachedRigidbody() const { return body_; }  // the body it moves with; null when static or out of the world

  // ---- Hooks ----
  void OnEnable() final;                           // enters the physics world
  void OnDisable() final;                          // leaves it, ending its contacts and overlaps

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  void ApplyShape(const ColliderShape& shape);     // rebuilds the shape in the world

 private:
  friend struct PhysicsAccess;
  ColliderShape shape_;
  bool trigger_ = false;
  Physics* physics_ = nullptr;
  ColliderSlot* slot_ = nullptr;
  Rigidbody* body_ = nullptr;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vec3 center = Vec3(0.0f), Vec3 size = Vec3(1.0f));
  Vec3 size() const { return shape().size; }
  void SetSize(Vec3 size);
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(Vec3 center = Vec3(0.0f), float radius = 0.5f);
  float radius() const { return shape().radius; }
  void SetRadius(float radius);
};

// Upright capsule: a cylinder along the object's y with a half sphere at each end.
class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(Vec3 center = Vec3(0.0f), float radius = 0.5f, float height = 2.0f);
  float radius() const { return shape().radius; }
  void SetRadius(float radius);
  float height() const { return shape().height; }
  void SetHeight(float height);
  void SetShape(Vec3 center, float radius, float height);  // all three at once, one rebuild
};

}  // namespace lr
