// One physics step of a run: 1,500 static colliders along a three-lane track (ground,
// trains and barriers in the side lanes, coins and item triggers in every lane), the runner's
// capsule moving forward on the middle lane, and three kinematic trigger volumes carried
// with it. Measured twice: the whole step (moves followed, Bullet, write-back, events) and
// Bullet's own step of the same world, the floor under it.

#include <btBulletDynamicsCommon.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/bullet_physics.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/world.h"

namespace {

using namespace lr;

constexpr float kStep = 0.02f;
constexpr float kSpeed = 15.0f;
constexpr float kTrackEnd = 990.0f;
constexpr float kLanes[] = {-2.5f, 0.0f, 2.5f};

// Keeps the runner going forward, back to the start at the end of the track.
struct Run : Component {
  Rigidbody* body = nullptr;
  void OnPhysicsStep() override {
    const Vec3 at = transform().position();
    if (at.z > kTrackEnd) transform().SetPosition({at.x, at.y, 5.0f});
    const Vec3 v = body->velocity();
    body->SetVelocity({0.0f, v.y, kSpeed});
  }
};

// A volume carried with the runner, as the visibility volumes are.
struct Carried : Component {
  const GameObject* runner = nullptr;
  Vec3 offset{0.0f};
  void OnPhysicsStep() override { transform().SetPosition(runner->transform().position() + offset); }
};

struct Track {
  Services services;
  World world{services};
  std::unique_ptr<BulletPhysics> physics = CreatePhysics(world);
  GameObject* runner = nullptr;
  std::size_t staticCount = 0;

  Track() {
    services.physics = physics.get();
    world.SetStage(StageSlot::Physics, physics.get());
    physics->SetGravity({0.0f, -40.0f, 0.0f});
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const auto place = [&](const char* tag, Vec3 at) -> GameObject& {
      GameObject& o = world.CreateObject(tag);
      o.SetTag(tag);
      o.transform().SetPosition(at);
      ++staticCount;
      return o;
    };
    for (int i = 0; i < 10; ++i)
      place("wall", {0.0f, -0.5f, 50.0f + 100.0f * static_cast<float>(i)})
          .AddComponent<BoxCollider>(Vec3(0.0f), Vec3(9.0f, 1.0f, 100.0f));
    for (int i = 0; i < 490; ++i) {  // trains and barriers, side lanes
      const float x = kLanes[i % 2 == 0 ? 0 : 2];
      const bool train = next() < 0.5f;
      place(train ? "ship" : "thanhchan", {x, train ? 1.6f : 0.5f, 10.0f + 990.0f * next()})
          .AddComponent<BoxCollider>(Vec3(0.0f), train ? Vec3(2.0f, 3.2f, 8.0f) : Vec3(2.0f, 1.0f, 0.5f));
    }
    for (int i = 0; i < 800; ++i)  // coins, every lane
      place("coin", {kLanes[i % 3], 1.0f, 10.0f + 990.0f * next()})
          .AddComponent<SphereCollider>(Vec3(0.0f), 0.5f)
          .SetTrigger(true);
    for (int i = 0; i < 200; ++i)  // items and markers, every lane
      place("hidecoin", {kLanes[i % 3], 1.0f, 10.0f + 990.0f * next()})
          .AddComponent<BoxCollider>(Vec3(0.0f), Vec3(1.0f))
          .SetTrigger(true);

    runner = &world.CreateObject("Player");
    runner->transform().SetPosition({0.0f, 1.0f, 5.0f});
    Rigidbody& body = runner->AddComponent<Rigidbody>();
    body.SetFreezeRotation(true);
    body.SetContinuousCollision(true);
    runner->AddComponent<CapsuleCollider>(Vec3(0.0f, -0.08f, 0.0f), 0.46f, 1.77f);
    runner->AddComponent<Run>().body = &body;

    const struct {
      Vec3 offset, size;
    } volumes[] = {{{0.0f, 1.0f, 20.0f}, {9.0f, 6.0f, 30.0f}},  // shows what comes near
                   {{0.0f, 1.0f, -10.0f}, {9.0f, 6.0f, 4.0f}},  // clears what falls behind
                   {{0.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 3.0f}}};   // around the runner
    for (const auto& v : volumes) {
      GameObject& volume = world.CreateObject("volume");
      volume.transform().SetPosition(runner->transform().position() + v.offset);
      volume.AddComponent<Rigidbody>().SetKinematic(true);
      volume.AddComponent<BoxCollider>(Vec3(0.0f), v.size).SetTrigger(true);
      Carried& carried = volume.AddComponent<Carried>();
      carried.runner = runner;
      carried.offset = v.offset;
    }
    for (int i = 0; i < 50; ++i) world.RunFrame(kStep);  // landed and running
  }
  ~Track() { world.SetStage(StageSlot::Physics, nullptr); }
};

void BM_PhysicsStep(benchmark::State& state) {
  Track track;
  std::size_t pairs = 0;
  for (auto _ : state) {
    track.world.RunFrame(kStep);  // one physics step, with the hooks that move the runner and volumes
    pairs += track.physics->touchingPairCount();
  }
  state.counters["static"] = static_cast<double>(track.staticCount);
  state.counters["runner_y"] = track.runner->transform().position().y;  // on the ground: about 0.97
  state.counters["touching"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same world stepped by Bullet alone: the runner's body and the volumes' trigger objects
// moved directly, nothing written back, no events.
void BM_BulletStepOnly(benchmark::State& state) {
  Track track;
  btDiscreteDynamicsWorld& world = track.physics->bulletWorld();
  btRigidBody* runner = nullptr;
  struct Moved {
    btCollisionObject* object;
    btVector3 offset;
  };
  std::vector<Moved> volumes;
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(objects[i]);
    if (body && !body->isStaticOrKinematicObject()) runner = body;
  }
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    const int flags = o->getCollisionFlags();
    if ((flags & btCollisionObject::CF_KINEMATIC_OBJECT) && (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      volumes.push_back({o, o->getWorldTransform().getOrigin() - runner->getWorldTransform().getOrigin()});
  }
  for (auto _ : state) {
    btTransform pose = runner->getWorldTransform();
    if (pose.getOrigin().z() > kTrackEnd) {
      pose.getOrigin().setZ(5.0f);
      runner->setWorldTransform(pose);
    }
    const btVector3 v = runner->getLinearVelocity();
    runner->setLinearVelocity(btVector3(0.0f, v.y(), kSpeed));
    for (const Moved& m : volumes) {
      btTransform at = m.object->getWorldTransform();
      at.setOrigin(pose.getOrigin() + m.offset);
      m.object->setWorldTransform(at);
    }
    track.physics->StepBulletOnly(kStep);
  }
  state.counters["volumes"] = static_cast<double>(volumes.size());
}
BENCHMARK(BM_BulletStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
