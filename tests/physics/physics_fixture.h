#pragma once
// A headless world with real Bullet physics, stepped one physics step a frame, and a
// listener that writes every contact and trigger event down as "<object> <event> <other>".

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/bullet_physics.h"
#include "platform/physics.h"
#include "tests/core/world_fixture.h"

namespace lr::test {

inline constexpr float kStep = 0.02f;

struct Listener : Component {
  Journal* journal = nullptr;
  explicit Listener(Journal& j) : journal(&j) {}
  void Note(const char* event, const GameObject& other) {
    journal->Add(gameObject().name() + " " + event + " " + other.name());
  }
  void OnContactBegin(const Contact& c) override { Note("begin", *c.other); }
  void OnContactStay(const Contact& c) override { Note("stay", *c.other); }
  void OnContactEnd(const Contact& c) override { Note("end", *c.other); }
  void OnTriggerEnter(Collider& other) override { Note("enter", other.gameObject()); }
  void OnTriggerStay(Collider& other) override { Note("stay", other.gameObject()); }
  void OnTriggerLeave(Collider& other) override { Note("leave", other.gameObject()); }
};

class PhysicsWorld : public WorldTest {
 public:
  PhysicsWorld() : physics(CreatePhysics(world)) {
    services.physics = physics.get();
    world.SetStage(StageSlot::Physics, physics.get());
  }
  ~PhysicsWorld() { world.SetStage(StageSlot::Physics, nullptr); }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kStep);
  }

  // A static box, its top at y = 0 unless placed otherwise.
  GameObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>(Vec3(0.0f), size).SetTrigger(trigger);
    return o;
  }
  GameObject& Ground() { return Box("ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 200.0f}); }

  // A body with a capsule of the runner's standing shape; rotation frozen.
  GameObject& Runner(Vec3 position, bool gravity = true) {
    GameObject& o = world.CreateObject("runner");
    o.transform().SetPosition(position);
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.SetFreezeRotation(true);
    body.SetUseGravity(gravity);
    o.AddComponent<CapsuleCollider>(kStandingCenter, 0.46f, 1.77f);
    return o;
  }

  // Every line of the journal that contains `part`.
  std::vector<std::string> Lines(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& line : journal.lines)
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : journal.lines) n += l == line;
    return n;
  }

  static constexpr Vec3 kStandingCenter{0.0f, -0.08f, 0.0f};
  static constexpr Vec3 kLowCenter{0.0f, -0.45f, 0.0f};

  std::unique_ptr<BulletPhysics> physics;
};

}  // namespace lr::test
