#pragma once
// The physics service on Bullet, and the frame stage that steps it.
//
// Wiring: create it after the World, point Services::physics at it and set it in the world's
// Physics slot before any scene loads (colliders switched on earlier never enter it). Its
// late-events step delivers the ends of colliders that game code switched off or destroyed
// during the frame; the frame frees destroyed objects after drawing.
// Destroy it after the World, or empty its slot before destroying it if the World runs on.

#include <cstddef>
#include <memory>

#include "platform/physics.h"
#include "platform/world.h"

class btDiscreteDynamicsWorld;

namespace lr {

class BulletPhysics final : public Physics, public FrameStage {
 public:
  explicit BulletPhysics(World& world);
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  // ---- Physics ----
  Vec3 gravity() const override;
  void SetGravity(Vec3 gravity) override;
  Collider* Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr) override;

  // ---- The frame ----
  void BeginFrame() override;                 // delivers the ends of colliders that left between frames
  void StepPhysics(float seconds) override;   // moves, advances the world, writes back, delivers events
  void DeliverLateEvents(bool gameCodeFollows) override;  // the ends of colliders that left during the frame
  void SceneUnloaded() override;              // drops the unloaded scene's ends: nobody is left to hear them

  // ---- Inspection (tests and benchmarks) ----
  std::size_t colliderCount() const;          // colliders in the world
  std::size_t bodyCount() const;              // rigid bodies in the world
  std::size_t touchingPairCount() const;      // pairs in contact or overlap after the last step
  btDiscreteDynamicsWorld& bulletWorld();     // the Bullet world itself
  void StepBulletOnly(float seconds);         // Bullet's own step: no moves followed, no write-back, no events

  // ---- Bullet's own step time (benchmarks) ----
  // Wall-clock seconds spent inside Bullet's stepSimulation, apart from the engine's work
  // around it (moves followed, sweeps, write-back, events): two clock reads a step.
  struct BulletTime {
    double frameSeconds = 0.0;   // during the current frame (from its BeginFrame), or the last one
    int frameSteps = 0;          // steps in that frame
    double totalSeconds = 0.0;   // since the physics was made
    long long totalSteps = 0;
  };
  const BulletTime& bulletTime() const;

 protected:
  void AttachCollider(Collider& collider) override;
  void DetachCollider(Collider& collider) override;
  void ReshapeCollider(Collider& collider) override;
  void AttachBody(Rigidbody& body) override;
  void DetachBody(Rigidbody& body) override;
  void ConfigureBody(Rigidbody& body) override;
  Vec3 BodyVelocity(const Rigidbody& body) const override;
  void SetBodyVelocity(Rigidbody& body, Vec3 velocity) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The physics of a world, with the gravity of Earth until the scene sets its own.
std::unique_ptr<BulletPhysics> CreatePhysics(World& world);

}  // namespace lr
