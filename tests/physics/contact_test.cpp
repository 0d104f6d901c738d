// Solid contacts: begin, stay and end; the runner's two capsule shapes; colliders that go
// away mid-contact, also from inside the handlers.

#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace lr::test {
namespace {

class PhysicsContacts : public PhysicsWorld, public ::testing::Test {};

// Keeps what the latest begin reported; a second begin would overwrite it, so the test gives each
// probe one contact to see.
struct NormalProbe : Component {
  Vec3 normal{0.0f};
  GameObject* other = nullptr;
  void OnContactBegin(const Contact& c) override {
    normal = c.normal;
    other = c.other;
  }
};

TEST_F(PhysicsContacts, CapsuleFallingOnBoxBeginsOnceStaysThenEndsWhenLifted) {
  GameObject& ground = Ground();
  GameObject& runner = Runner({0.0f, 3.0f, 0.0f});
  ground.AddComponent<Listener>(journal);
  runner.AddComponent<Listener>(journal);
  const NormalProbe& onRunner = runner.AddComponent<NormalProbe>();
  const NormalProbe& onGround = ground.AddComponent<NormalProbe>();

  // The fall from 3.0 to the rest height near 0.965 has to end early enough within these 75 steps
  // to leave more than 20 for the stays.
  Steps(75);
  EXPECT_EQ(Count("runner begin ground"), 1);
  EXPECT_EQ(Count("ground begin runner"), 1);
  EXPECT_GT(Count("runner stay ground"), 20);
  EXPECT_EQ(Count("runner end ground"), 0);
  EXPECT_EQ(Lines("runner ").front(), "runner begin ground") << "stays come after the begin";
  EXPECT_NEAR(runner.transform().position().y, 0.965f, 0.03f) << "the capsule's foot rests on the box top";
  EXPECT_EQ(onRunner.other, &ground);
  EXPECT_GT(onRunner.normal.y, 0.9f) << "the normal points from the other object towards this one";
  // Both sides hear of the same contact with opposite normals: about +1 in y for the runner, about
  // -1 for the ground.
  EXPECT_LT(onGround.normal.y, -0.9f);

  // With the journal emptied, the comparison with the whole list below also shows that no stay is
  // sent in the steps after the jump, and it fixes the order of the two ends.
  journal.lines.clear();
  runner.transform().SetPosition({0.0f, 5.0f, 0.0f});
  // Without gravity and with the velocity zeroed nothing moves the body after the jump. Otherwise
  // five steps of falling would exceed the 1e-4 tolerance on the height.
  runner.GetComponent<Rigidbody>()->SetUseGravity(false);
  runner.GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f));
  Steps(5);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"ground end runner", "runner end ground"}));
  EXPECT_NEAR(runner.transform().position().y, 5.0f, 1e-4f) << "a body moved by code jumps there";
}

TEST_F(PhysicsContacts, RunnerShapesPassUnderOrHitALowBeam) {
  // The standing capsule reaches 1.77 above the ground, the low one 1.0; the beam starts at 1.2.
  struct Case {
    const char* name;
    Vec3 center;
    float height;
    bool reshape;  // the other shape is given after the first step, as a roll does
    bool hits;
  };
  // The result follows the last shape given. The two reshaped cases end opposite to how their
  // first shape would, so they fail if SetShape leaves the old shape in the simulation.
  const Case cases[] = {
      {"standing", kStandingCenter, 1.77f, false, true},
      {"low", kLowCenter, 1.0f, false, false},
      {"standing, then rolls", kStandingCenter, 1.77f, true, false},
      {"low, then stands up", kLowCenter, 1.0f, true, true},
  };
  // Sets z again at every physics step, so neither friction nor the beam slows the runner for
  // good. It leaves x and y as they are, so that gravity and the ground still act.
  struct Forward : Component {
    void OnPhysicsStep() override {
      Rigidbody& body = *gameObject().GetComponent<Rigidbody>();
      Vec3 v = body.velocity();
      v.z = 10.0f;
      body.SetVelocity(v);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.lines.clear();
    GameObject& ground = Ground();
    // Centre 1.8 and height 1.2 put the underside at 1.8 - 0.6 = 1.2. The front face is at z -0.5,
    // so a capsule of radius 0.46 stops with its centre near -0.96, just past the -0.9 checked
    // below.
    GameObject& beam = Box("beam", {0.0f, 1.8f, 0.0f}, {6.0f, 1.2f, 1.0f});
    GameObject& runner = Runner({0.0f, 1.0f, -6.0f});
    runner.AddComponent<Listener>(journal);
    runner.AddComponent<Forward>();
    auto& capsule = *runner.GetComponent<CapsuleCollider>();
    capsule.SetShape(c.center, 0.46f, c.height);
    // One step with the first shape, so that the reshape meets a collider already being simulated
    // and still well short of the beam.
    Steps(1);
    if (c.reshape) {
      const bool standing = c.center == kStandingCenter;
      capsule.SetShape(standing ? kLowCenter : kStandingCenter, 0.46f, standing ? 1.0f : 1.77f);
    }
    Steps(60);
    const float z = runner.transform().position().z;
    if (c.hits) {
      EXPECT_EQ(Count("runner begin beam"), 1);
      EXPECT_LT(z, -0.9f) << "stopped at the beam's front";
    } else {
      EXPECT_EQ(Count("runner begin beam"), 0);
      // From z -6 this takes more than 9 units of travel, 0.9 seconds at speed 10, which a runner
      // held at the beam cannot reach.
      EXPECT_GT(z, 3.0f) << "ran on under the beam";
    }
    EXPECT_GT(runner.transform().position().y, 0.9f) << "still on the ground";
    world.Destroy(&ground);
    world.Destroy(&beam);
    world.Destroy(&runner);
    // The cases share one world, and the next one builds objects with the same names. This step
    // lets the old ones go first, and whatever it writes is cleared at the top of the loop.
    Steps(1);
  }
}

// The runner rests on the ground inside a zone; then its collider goes away between steps.
TEST_F(PhysicsContacts, ACollidersThatGoesAwayEndsItsContactsOnce) {
  enum class Away { SwitchOff, Hide, DestroyCollider, DestroyObject };
  for (const Away away : {Away::SwitchOff, Away::Hide, Away::DestroyCollider, Away::DestroyObject}) {
    SCOPED_TRACE(static_cast<int>(away));
    journal.lines.clear();
    GameObject& ground = Ground();
    GameObject& zone = Box("zone", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    GameObject& runner = Runner({0.0f, 0.97f, 0.0f});
    // In the DestroyObject case the runner is gone before the clean-up, when the plain reference
    // can no longer be used, so the clean-up goes through this Ref.
    const Ref<GameObject> held = &runner;
    // The listeners sit on the ground and the zone, which survive in every case and can still
    // report the end when the runner cannot.
    ground.AddComponent<Listener>(journal);
    zone.AddComponent<Listener>(journal);
    Steps(10);
    // Asserted rather than expected: without a begin and an enter there would be nothing to end,
    // and the check below would mean little.
    ASSERT_EQ(Count("ground begin runner"), 1);
    ASSERT_EQ(Count("zone enter runner"), 1);

    journal.lines.clear();
    auto* capsule = runner.GetComponent<CapsuleCollider>();
    switch (away) {
      case Away::SwitchOff: capsule->SetEnabled(false); break;
      case Away::Hide: runner.SetActive(false); break;
      case Away::DestroyCollider: world.Destroy(capsule); break;
      case Away::DestroyObject: world.Destroy(&runner); break;
    }
    Steps(10);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ground end runner", "zone leave runner"}))
        << "one end each, nothing afterwards";
    world.Destroy(&ground);
    world.Destroy(&zone);
    world.Destroy(held.get());
    Steps(1);
  }
}

TEST_F(PhysicsContacts, AColliderSwitchedOnAgainBeginsAgain) {
  GameObject& ground = Ground();
  GameObject& runner = Runner({0.0f, 0.97f, 0.0f});
  Rigidbody& body = *runner.GetComponent<Rigidbody>();
  CapsuleCollider& capsule = *runner.GetComponent<CapsuleCollider>();
  ground.AddComponent<Listener>(journal);
  Steps(5);
  capsule.SetEnabled(false);  // as in a flight: no collider, no gravity
  // With the collider off nothing holds the body up. Gravity would pull it into the ground during
  // these steps, and switching on again would not start from the resting pose.
  body.SetUseGravity(false);
  body.SetVelocity(Vec3(0.0f));
  Steps(5);
  capsule.SetEnabled(true);
  body.SetUseGravity(true);
  Steps(5);
  std::vector<std::string> changes;
  // Leaves out the stays, whose number does not matter here, so that the order of begin, end and
  // begin can be compared exactly.
  for (const auto& line : journal.lines)
    if (line != "ground stay runner") changes.push_back(line);
  EXPECT_EQ(changes, (std::vector<std::string>{"ground begin runner", "ground end runner", "ground begin runner"}));
  EXPECT_EQ(journal.lines.back(), "ground stay runner");
}

// A stage that runs game code that destroys: in its animation step, before the frame's late
// events, or in its drawing, after them, as the visibility hooks may.
struct DestroyWhileDrawing : FrameStage {
  World* world = nullptr;
  Ref<GameObject> target;
  bool beforeLateEvents = false;
  // Runs in every frame, not just the one that matters. Clearing the target makes sure that the
  // runner is destroyed once and not asked for again in the following frames.
  void Destroy() {
    world->Destroy(target.get());
    target = nullptr;
  }
  void Animate(float, float) override {
    if (beforeLateEvents) Destroy();
  }
  void Draw() override {
    if (!beforeLateEvents) Destroy();
  }
};

TEST_F(PhysicsContacts, ACollidersDestroyedByALaterStageNeverOutlivesItsFrame) {
  for (const bool physicsLast : {true, false}) {
    SCOPED_TRACE(physicsLast);
    journal.lines.clear();
    DestroyWhileDrawing destroyer;
    destroyer.world = &world;
    destroyer.beforeLateEvents = physicsLast;
    world.SetStage(physicsLast ? StageSlot::Ads : StageSlot::Visibility, &destroyer);
    GameObject& ground = Ground();
    ground.AddComponent<Listener>(journal);
    GameObject& runner = Runner({0.0f, 0.97f, 0.0f});
    Steps(5);
    // Set after five steps, when the contact has begun and is staying, so that there is an end to
    // deliver or to drop.
    destroyer.target = &runner;
    Steps(5);
    // Last, the physics delivers the end in the frame; otherwise the runner is freed before
    // the next delivery, and its end is not sent.
    EXPECT_EQ(Count("ground end runner"), physicsLast ? 1 : 0);
    EXPECT_EQ(journal.lines.back(), physicsLast ? "ground end runner" : "ground stay runner");
    // The destroyer is a local of this loop pass, so the slot must be emptied before it goes out
    // of scope, or the world would call a dead stage in the next step.
    world.SetStage(physicsLast ? StageSlot::Ads : StageSlot::Visibility, nullptr);
    world.Destroy(&ground);
    Steps(1);
  }
}

struct DestroyBothCoins : Component {
  void OnTriggerEnter(Collider&) override {
    world().Destroy(world().Find("coinA"));
    world().Destroy(world().Find("coinB"));
  }
};

TEST_F(PhysicsContacts, DestroyingInsideAHandlerEndsOnceAndDropsWhatWasNotHeard) {
  GameObject& runner = Runner({0.0f, 1.0f, 0.0f}, false);
  runner.AddComponent<Listener>(journal);
  runner.AddComponent<DestroyBothCoins>();
  // The coins lie 0.3 ahead of and behind the runner's centre, so both overlap it from the start
  // and both enters fall due in the same step. The handler for coinA then removes coinB before its
  // turn.
  for (const char* name : {"coinA", "coinB"}) {
    GameObject& coin = world.CreateObject(name);
    coin.transform().SetPosition({0.0f, 1.0f, name[4] == 'A' ? 0.3f : -0.3f});
    coin.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
  }
  Steps(5);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"runner enter coinA", "runner leave coinA"}))
      << "coinB went before its enter was delivered: nothing of it is heard";
  EXPECT_EQ(world.Find("coinA"), nullptr);
  // The pair with coinB has to be forgotten too, although neither its enter nor a leave was ever
  // sent.
  EXPECT_EQ(physics->touchingPairCount(), 0u);
}

struct DestroySelfOnLanding : Component {
  void OnContactBegin(const Contact&) override { world().Destroy(&gameObject()); }
};

TEST_F(PhysicsContacts, AnObjectDestroyingItselfInItsOwnHandler) {
  GameObject& ground = Ground();
  ground.AddComponent<Listener>(journal);
  GameObject& runner = Runner({0.0f, 1.5f, 0.0f});
  // Added before the Listener, so it acts first. The expected list has no line from the runner:
  // once destroyed, its own Listener hears neither the begin nor the end, while the ground hears
  // both.
  runner.AddComponent<DestroySelfOnLanding>();
  runner.AddComponent<Listener>(journal);
  Steps(60);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"ground begin runner", "ground end runner"}));
  // The runner had the one Rigidbody, so no body is left. The one collider remaining is the
  // ground's, which has no body of its own.
  EXPECT_EQ(physics->bodyCount(), 0u);
  EXPECT_EQ(physics->colliderCount(), 1u);
}

}  // namespace
}  // namespace lr::test
