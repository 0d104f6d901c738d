// Trigger overlaps: a volume travelling with the runner past the track's colliders, who
// hears of an overlap, and in which order.

#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace lr::test {
namespace {

class PhysicsTriggers : public PhysicsWorld, public ::testing::Test {};

// Moved by code each physics step, as the volumes that travel with the runner are.
struct Carried : Component {
  float speed = 10.0f;
  void OnPhysicsStep() override { transform().Translate({0.0f, 0.0f, speed * time().deltaTime}, Space::World); }
};

GameObject& Volume(World& world, Vec3 position, Vec3 size) {
  GameObject& o = world.CreateObject("volume");
  o.transform().SetPosition(position);
  o.AddComponent<Rigidbody>().SetKinematic(true);
  o.AddComponent<BoxCollider>(Vec3(0.0f), size).SetTrigger(true);
  o.AddComponent<Carried>();
  return o;
}

TEST_F(PhysicsTriggers, AKinematicVolumeReportsEachStaticColliderItPasses) {
  for (int i = 0; i < 4; ++i) {
    GameObject& coin = world.CreateObject("coin" + std::to_string(i));
    coin.transform().SetPosition({0.0f, 1.0f, 4.0f + 4.0f * static_cast<float>(i)});
    coin.AddComponent<SphereCollider>(Vec3(0.0f), 0.4f).SetTrigger(true);
  }
  Box("barrier", {0.0f, 0.5f, 22.0f}, {2.0f, 1.0f, 0.5f}).AddComponent<Listener>(journal);
  Box("sidecoin", {2.5f, 1.0f, 10.0f}, {0.8f, 0.8f, 0.8f}, true);
  Volume(world, {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}).AddComponent<Listener>(journal);
  world.Find("coin2")->AddComponent<Listener>(journal);

  Steps(150);
  std::vector<std::string> seen;
  for (const auto& line : journal.lines)
    if (line.starts_with("volume") && line.find(" stay ") == std::string::npos) seen.push_back(line);
  const std::vector<std::string> expected{
      "volume enter coin0", "volume leave coin0", "volume enter coin1",   "volume leave coin1",
      "volume enter coin2", "volume leave coin2", "volume enter coin3",   "volume leave coin3",
      "volume enter barrier", "volume leave barrier"};
  EXPECT_EQ(seen, expected) << "the lane beside is never touched";
  EXPECT_EQ(Count("coin2 enter volume"), 1) << "the static side hears too";
  EXPECT_EQ(Count("coin2 leave volume"), 1);
  EXPECT_EQ(Count("barrier enter volume"), 1);
  EXPECT_GT(Count("volume stay coin1"), 0);
}

TEST_F(PhysicsTriggers, StaticCollidersNeverReportToEachOther) {
  Box("zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true).AddComponent<Listener>(journal);
  Box("wall", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}).AddComponent<Listener>(journal);
  GameObject& coin = world.CreateObject("coin");
  coin.AddComponent<SphereCollider>().SetTrigger(true);
  Steps(5);
  coin.transform().SetPosition({0.5f, 0.0f, 0.0f});  // moved by code, still static
  Steps(5);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(physics->touchingPairCount(), 0u);
}

// A probe on a child of the runner: its own object and the runner's both hear.
TEST_F(PhysicsTriggers, ATriggerOnAChildOfABodyReportsToTheBodyToo) {
  GameObject& runner = Runner({0.0f, 1.0f, 0.0f}, false);
  runner.AddComponent<Listener>(journal);
  GameObject& probe = world.CreateObject("probe", &runner);
  probe.transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
  probe.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(0.5f)).SetTrigger(true);
  probe.AddComponent<Listener>(journal);
  Box("ship", {1.5f, 1.0f, 3.0f}, {1.0f, 2.0f, 2.0f});
  runner.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});

  Steps(40);
  EXPECT_EQ(Count("probe enter ship"), 1);
  EXPECT_EQ(Count("runner enter ship"), 1);
  EXPECT_EQ(Count("probe leave ship"), 1);
  EXPECT_EQ(Count("runner leave ship"), 1);
  EXPECT_EQ(Count("runner begin ship"), 0) << "the runner's capsule in the middle lane never touches it";
  EXPECT_NEAR(runner.transform().position().z, 8.0f, 0.05f) << "a trigger never pushes";
}

TEST_F(PhysicsTriggers, OverlapsFoundInOneStepComeInTheOrderTheCollidersEntered) {
  for (const char* name : {"c", "a", "b"}) {
    GameObject& coin = world.CreateObject(name);
    coin.transform().SetPosition({0.0f, 1.0f, static_cast<float>(name[0] - 'a')});
    coin.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
  }
  GameObject& volume = Volume(world, {0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 4.0f});
  volume.GetComponent<Carried>()->speed = 0.0f;
  volume.AddComponent<Listener>(journal);
  Steps(1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"volume enter c", "volume enter a", "volume enter b"}));
}

// The broadphase keeps a carried volume's box stretched ahead of it; the overlap is still
// that of the real boxes: the coin is entered at the first step the volume's front reaches
// it and left at the first step its back has passed it.
struct Timed : Component {
  std::vector<float> enters, leaves;
  void OnTriggerEnter(Collider&) override { enters.push_back(transform().position().z); }
  void OnTriggerLeave(Collider&) override { leaves.push_back(transform().position().z); }
};

TEST_F(PhysicsTriggers, ACarriedVolumeMeetsACoinWhenTheBoxesThemselvesMeet) {
  GameObject& coin = world.CreateObject("coin");
  coin.transform().SetPosition({0.0f, 1.0f, 20.0f});
  coin.AddComponent<SphereCollider>(Vec3(0.0f), 0.4f).SetTrigger(true);
  GameObject& volume = Volume(world, {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});  // 0.2 a step
  Timed& timed = volume.AddComponent<Timed>();
  Steps(200);
  // Each box carries Bullet's contact margin of 0.02: the front meets the coin's box at 14.56.
  ASSERT_EQ(timed.enters.size(), 1u);
  EXPECT_GE(timed.enters[0], 14.56f - 0.001f);
  EXPECT_LT(timed.enters[0], 14.56f + 0.2f);
  ASSERT_EQ(timed.leaves.size(), 1u);
  EXPECT_GT(timed.leaves[0], 25.44f - 0.001f);
  EXPECT_LE(timed.leaves[0], 25.44f + 0.2f);
}

// An overlap nobody hears the stay of is passed over from step to step while it lasts; what
// ends it, what does not, and a stay listener gained later.
struct TriggerStayListener : Component {
  Journal* journal = nullptr;
  explicit TriggerStayListener(Journal& j) : journal(&j) {}
  void OnTriggerStay(Collider& other) override { journal->Add("coin stay " + other.gameObject().name()); }
};
struct EnterLeave : Component {
  Journal* journal = nullptr;
  explicit EnterLeave(Journal& j) : journal(&j) {}
  void OnTriggerEnter(Collider& other) override { journal->Add("coin enter " + other.gameObject().name()); }
  void OnTriggerLeave(Collider& other) override { journal->Add("coin leave " + other.gameObject().name()); }
};

TEST_F(PhysicsTriggers, AnOverlapNobodyHearsStayingEndsOnlyWhenItStops) {
  enum class Change { TakenFar, TakenFarAndBack, Grown, ShrunkAway, GainsAStayListener };
  struct Case {
    const char* name;
    Change change;
    std::vector<std::string> heard;  // after the change
    std::size_t pairs;
  };
  const Case cases[] = {
      {"taken far away by code", Change::TakenFar, {"coin leave volume"}, 0},
      {"taken far away and back, a ray between", Change::TakenFarAndBack, {}, 1},
      {"grown where it stands (built anew)", Change::Grown, {}, 1},
      {"shrunk out of the volume's box", Change::ShrunkAway, {"coin leave volume"}, 0},
      {"gains a stay listener", Change::GainsAStayListener, {"coin stay volume", "coin stay volume", "coin stay volume"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    GameObject& coin = w.world.CreateObject("coin");
    coin.transform().SetPosition({0.0f, 1.0f, 1.7f});
    coin.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
    coin.AddComponent<EnterLeave>(w.journal);
    Volume(w.world, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}).GetComponent<Carried>()->speed = 0.0f;
    w.Steps(5);
    ASSERT_EQ(w.journal.lines, (std::vector<std::string>{"coin enter volume"}));
    w.journal.lines.clear();
    switch (c.change) {
      case Change::TakenFar: coin.transform().SetPosition({0.0f, 1.0f, 500.0f}); break;
      case Change::TakenFarAndBack:
        coin.transform().SetPosition({0.0f, 1.0f, 500.0f});
        w.physics->Raycast({0.0f, 50.0f, 500.0f}, {0.0f, -1.0f, 0.0f}, 100.0f);  // the physics sees it there
        coin.transform().SetPosition({0.0f, 1.0f, 1.7f});
        break;
      case Change::Grown: coin.transform().SetLocalScale(Vec3(2.0f)); break;
      case Change::ShrunkAway: coin.transform().SetLocalScale(Vec3(0.05f)); break;  // 1.7 less 0.015 lies past the volume's end at 1.5
      case Change::GainsAStayListener: coin.AddComponent<TriggerStayListener>(w.journal); break;
    }
    w.Steps(3);
    EXPECT_EQ(w.journal.lines, c.heard);
    EXPECT_EQ(w.physics->touchingPairCount(), c.pairs);
  }
}

}  // namespace
}  // namespace lr::test
