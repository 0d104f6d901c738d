// Rigid bodies: gravity, mass 0, colliders on children, hiding, fast bodies; static colliders
// moved by code; ray casts.

#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace lr::test {
namespace {

class PhysicsBodies : public PhysicsWorld, public ::testing::Test {};

TEST_F(PhysicsBodies, GravityMassAndVelocity) {
  // y after n steps of semi-implicit Euler from rest: y0 + g dt^2 n (n + 1) / 2.
  const auto fallen = [](float g, int n) { return 10.0f + g * kStep * kStep * static_cast<float>(n * (n + 1)) / 2.0f; };
  struct Case {
    const char* name;
    bool useGravity;
    float mass;
    float gravity;
    Vec3 velocity;
    Vec3 after25;
  };
  const Case cases[] = {
      {"falls", true, 1.0f, -9.8f, Vec3(0.0f), {0.0f, fallen(-9.8f, 25), 0.0f}},
      {"gravity off keeps its height", false, 1.0f, -9.8f, Vec3(0.0f), {0.0f, 10.0f, 0.0f}},
      {"a jump's gravity", true, 1.0f, -40.0f, Vec3(0.0f), {0.0f, fallen(-40.0f, 25), 0.0f}},
      {"weightless still falls", true, 0.0f, -15.0f, Vec3(0.0f), {0.0f, fallen(-15.0f, 25), 0.0f}},
      {"weightless, gravity off, moving", false, 0.0f, -40.0f, {0.0f, 0.0f, 5.0f}, {0.0f, 10.0f, 2.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    physics->SetGravity({0.0f, c.gravity, 0.0f});
    EXPECT_EQ(physics->gravity().y, c.gravity);
    GameObject& runner = Runner({0.0f, 10.0f, 0.0f}, c.useGravity);
    Rigidbody& body = *runner.GetComponent<Rigidbody>();
    body.SetMass(c.mass);
    body.SetVelocity(c.velocity);
    Steps(25);
    const Vec3 at = runner.transform().position();
    EXPECT_NEAR(at.y, c.after25.y, 0.01f);
    EXPECT_NEAR(at.z, c.after25.z, 0.01f);
    EXPECT_NEAR(body.velocity().y, c.useGravity ? c.gravity * 25 * kStep : 0.0f, 0.01f);
    world.Destroy(&runner);
  }
}

TEST_F(PhysicsBodies, GravitySwitchedOnMidFlightPullsFromThere) {
  GameObject& runner = Runner({0.0f, 10.0f, 0.0f}, false);
  Steps(10);
  EXPECT_FLOAT_EQ(runner.transform().position().y, 10.0f);
  runner.GetComponent<Rigidbody>()->SetUseGravity(true);
  Steps(10);
  EXPECT_LT(runner.transform().position().y, 9.9f);
}

TEST_F(PhysicsBodies, AHiddenBodyComesBackWithItsVelocity) {
  GameObject& runner = Runner({0.0f, 1.0f, 0.0f}, false);
  runner.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});
  Steps(10);
  runner.SetActive(false);
  Steps(10);
  EXPECT_NEAR(runner.transform().position().z, 2.0f, 1e-3f) << "a hidden body does not move";
  runner.SetActive(true);
  Steps(10);
  EXPECT_NEAR(runner.transform().position().z, 4.0f, 1e-3f);
  EXPECT_NEAR(runner.GetComponent<Rigidbody>()->velocity().z, 10.0f, 1e-3f);
}

// A body whose colliders sit on children: it rests on the lower one, the contact is heard on
// that child and on the body's object, and the other child is told apart from it.
TEST_F(PhysicsBodies, CollidersOnChildrenMoveWithTheirBody) {
  GameObject& ground = Ground();
  ground.AddComponent<Listener>(journal);
  GameObject& board = world.CreateObject("board");
  board.transform().SetPosition({0.0f, 3.0f, 0.0f});
  board.AddComponent<Rigidbody>().SetFreezeRotation(true);
  board.AddComponent<Listener>(journal);
  const auto child = [&](const char* name, Vec3 at, Vec3 size) -> const Collider& {
    GameObject& o = world.CreateObject(name, &board);
    o.transform().SetLocalPosition(at);
    o.AddComponent<Listener>(journal);
    return o.AddComponent<BoxCollider>(Vec3(0.0f), size);
  };
  const Collider& deck = child("deck", {0.0f, -1.0f, 0.0f}, {1.0f, 0.2f, 2.0f});
  const Collider& mast = child("mast", {0.0f, 0.5f, 0.0f}, Vec3(0.5f));
  EXPECT_EQ(deck.attachedRigidbody(), board.GetComponent<Rigidbody>());

  Steps(75);
  EXPECT_NEAR(board.transform().position().y, 1.1f, 0.03f) << "the deck's bottom rests on the ground";
  EXPECT_EQ(Count("deck begin ground"), 1);
  EXPECT_EQ(Count("board begin ground"), 1);
  EXPECT_EQ(Count("ground begin deck"), 1) << "the other side hears of the collider, not of the body";
  EXPECT_EQ(Lines("mast").size(), 0u);

  RaycastHit hit;
  EXPECT_EQ(physics->Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, &hit), &mast);
  EXPECT_NEAR(hit.distance, 5.0f - 1.85f, 0.03f);
  EXPECT_EQ(physics->Raycast({0.4f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, &hit), &deck);
  EXPECT_NEAR(hit.point.y, 0.2f, 0.03f);
  EXPECT_GT(hit.normal.y, 0.99f);
}

TEST_F(PhysicsBodies, AddingABodyTakesInTheCollidersBelowIt) {
  GameObject& crate = world.CreateObject("crate");
  crate.transform().SetPosition({0.0f, 5.0f, 0.0f});
  const Collider& box = crate.AddComponent<BoxCollider>();
  Steps(5);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(crate.transform().position().y, 5.0f) << "static";
  Rigidbody& body = crate.AddComponent<Rigidbody>();
  EXPECT_EQ(box.attachedRigidbody(), &body);
  Steps(5);
  EXPECT_LT(crate.transform().position().y, 5.0f);
  world.Destroy(&body);
  EXPECT_EQ(box.attachedRigidbody(), nullptr) << "static again";
}

TEST_F(PhysicsBodies, FastBodiesWithContinuousCollisionStopAtThinWalls) {
  for (const bool continuous : {true, false}) {
    SCOPED_TRACE(continuous);
    GameObject& wall = Box("wall", {0.0f, 1.0f, 5.0f}, {4.0f, 4.0f, 0.1f});
    GameObject& ball = world.CreateObject("ball");
    ball.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetContinuousCollision(continuous);
    ball.AddComponent<SphereCollider>(Vec3(0.0f), 0.25f);
    body.SetVelocity({0.0f, 0.0f, 300.0f});  // 6 units a step
    Steps(3);
    const float z = ball.transform().position().z;
    if (continuous)
      EXPECT_LT(z, 5.0f) << "held at the wall";
    else
      EXPECT_GT(z, 5.0f) << "without it the ball jumps past";
    world.Destroy(&wall);
    world.Destroy(&ball);
    Steps(1);
  }
}

TEST_F(PhysicsBodies, StaticCollidersMovedByCodeAreFoundAtTheirNewPlace) {
  for (const bool moveParent : {false, true}) {
    SCOPED_TRACE(moveParent);
    GameObject& pattern = world.CreateObject("pattern");
    GameObject& train = world.CreateObject("train", &pattern);
    const Collider& box = train.AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(physics->Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f), &box);
    (moveParent ? pattern : train).transform().SetPosition({0.0f, 0.0f, 30.0f});
    EXPECT_EQ(physics->Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f), nullptr);
    RaycastHit hit;
    EXPECT_EQ(physics->Raycast({0.0f, 10.0f, 30.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, &hit), &box);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    // A body dropped there lands on it.
    GameObject& runner = Runner({0.0f, 2.0f, 30.0f});
    runner.AddComponent<Listener>(journal);
    Steps(40);
    EXPECT_EQ(Count("runner begin train"), 1);
    EXPECT_NEAR(runner.transform().position().y, 1.465f, 0.03f);
    journal.lines.clear();
    world.Destroy(&pattern);
    world.Destroy(&runner);
    Steps(1);
  }
}

TEST_F(PhysicsBodies, AKinematicBodyStaysWhereCodePutsIt) {
  GameObject& lift = world.CreateObject("lift");
  Rigidbody& body = lift.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  const Collider& box = lift.AddComponent<BoxCollider>();
  body.SetVelocity({0.0f, 5.0f, 0.0f});
  Steps(10);
  EXPECT_FLOAT_EQ(lift.transform().position().y, 0.0f) << "neither gravity nor a velocity moves it";
  lift.transform().SetPosition({0.0f, 0.0f, 12.0f});
  Steps(1);
  EXPECT_EQ(physics->Raycast({0.0f, 10.0f, 12.0f}, {0.0f, -1.0f, 0.0f}, 20.0f), &box);
  EXPECT_NEAR(body.velocity().z, 12.0f / kStep, 1.0f) << "its velocity is the motion code gave it";

  body.SetKinematic(false);
  body.SetVelocity(Vec3(0.0f));
  Steps(10);
  EXPECT_LT(lift.transform().position().y, -0.1f) << "dynamic again, it falls";
  EXPECT_NEAR(lift.transform().position().z, 12.0f, 1e-3f);
}

// A kinematic body that carries only triggers moves as before, takes a solid collider and
// gives it up again: its velocity is the motion code gave it, a ray finds its solid while it
// has one, and its trigger reports throughout.
TEST_F(PhysicsBodies, AKinematicBodyWithOnlyTriggersTakesASolidAndGivesItUp) {
  for (int i = 0; i < 3; ++i)
    Box("coin" + std::to_string(i), {0.0f, 0.0f, 10.0f + 10.0f * static_cast<float>(i)}, Vec3(0.5f), true);
  GameObject& cart = world.CreateObject("cart");
  Rigidbody& body = cart.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  cart.AddComponent<Listener>(journal);
  GameObject& volume = world.CreateObject("volume", &cart);
  Collider& trigger = volume.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(2.0f));
  trigger.SetTrigger(true);
  Collider& roof = cart.AddComponent<BoxCollider>(Vec3(0.0f, 3.0f, 0.0f), Vec3(1.0f));
  roof.SetEnabled(false);
  const auto down = [&](float z) { return physics->Raycast({0.0f, 10.0f, z}, {0.0f, -1.0f, 0.0f}, 20.0f); };
  const auto runTo = [&](float z) {
    while (cart.transform().position().z < z) {
      cart.transform().Translate({0.0f, 0.0f, 0.25f}, Space::World);
      Steps(1);
    }
  };

  runTo(10.0f);
  EXPECT_NEAR(body.velocity().z, 0.25f / kStep, 0.01f) << "only triggers: its velocity is still its motion's";
  EXPECT_EQ(down(10.0f), &trigger);
  roof.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(down(10.0f), &roof) << "the solid it took";
  runTo(20.0f);
  EXPECT_NEAR(body.velocity().z, 0.25f / kStep, 0.01f);
  EXPECT_EQ(down(20.0f), &roof);
  roof.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(down(20.0f), &trigger) << "the solid it gave up";
  runTo(29.5f);
  EXPECT_EQ(Lines("cart enter"), (std::vector<std::string>{"cart enter coin0", "cart enter coin1", "cart enter coin2"}));
  EXPECT_EQ(Lines("cart leave"), (std::vector<std::string>{"cart leave coin0", "cart leave coin1"}));
  EXPECT_EQ(physics->bodyCount(), 1u);
}

// A ray that starts inside a box goes out through it and finds what lies beyond, whether the
// box is a trigger or solid, static or carried by a body, turned or not; from outside it is hit.
TEST_F(PhysicsBodies, ARayFromInsideABoxFindsWhatLiesBeyondIt) {
  struct Case {
    const char* name;
    bool trigger;
    bool carried;  // a trigger on a kinematic body
    float turn;    // degrees about y
  };
  const Case cases[] = {
      {"static trigger", true, false, 0.0f},
      {"static solid", false, false, 0.0f},
      {"turned static trigger", true, false, 30.0f},
      {"carried trigger", true, true, 0.0f},
  };
  GameObject& ground = Ground();
  const Collider* floor = ground.GetComponent<Collider>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& zone = world.CreateObject("zone");
    zone.transform().SetPosition({0.0f, 5.0f, 10.0f});
    zone.transform().SetEulerAngles({0.0f, c.turn, 0.0f});
    if (c.carried) zone.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& part = c.carried ? world.CreateObject("volume", &zone) : zone;
    Collider& box = part.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(4.0f, 6.0f, 4.0f));
    box.SetTrigger(c.trigger);
    Steps(1);
    const Vec3 down{0.0f, -1.0f, 0.0f};
    RaycastHit hit;
    EXPECT_EQ(physics->Raycast({0.5f, 6.0f, 10.5f}, down, 20.0f, &hit), floor) << "from inside";
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    EXPECT_EQ(physics->Raycast({0.5f, 9.0f, 10.5f}, down, 20.0f, &hit), &box) << "from above";
    EXPECT_NEAR(hit.distance, 1.0f, 0.05f);
    zone.transform().SetPosition({0.0f, 5.0f, 30.0f});  // moved by code, no step
    EXPECT_EQ(physics->Raycast({0.5f, 6.0f, 30.5f}, down, 20.0f), floor) << "from inside where it went";
    EXPECT_EQ(physics->Raycast({0.5f, 6.0f, 10.5f}, down, 20.0f), floor);
    EXPECT_EQ(physics->Raycast({0.5f, 9.0f, 30.5f}, down, 20.0f), &box);
    world.Destroy(&zone);
    Steps(1);
  }
}

// A box of its own is met by its slabs, a kinematic body's solid by Bullet's cast: the same
// box turned every way gives both the same answer for rays from every side, slanted, grazing
// and falling short.
TEST_F(PhysicsBodies, ARayMeetsAStaticBoxWhereBulletsCastMeetsTheSameBox) {
  struct Ray {
    Vec3 from;
    Vec3 direction;
    float length;
  };
  const Ray rays[] = {
      {{0.3f, 9.0f, 0.2f}, {0.0f, -1.0f, 0.0f}, 20.0f},   // down onto the top
      {{-9.0f, 0.5f, 0.1f}, {1.0f, 0.0f, 0.0f}, 20.0f},   // from the side
      {{5.0f, 6.0f, -4.0f}, {-1.0f, -1.2f, 0.8f}, 20.0f},  // slanted
      {{0.0f, 9.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.0f},    // falls short
      {{9.0f, 9.0f, 9.0f}, {0.0f, -1.0f, 0.0f}, 20.0f},   // passes beside
      {{-8.0f, 2.9f, 8.0f}, {1.0f, 0.0f, -1.0f}, 30.0f},  // along a corner's height
  };
  const Vec3 turns[] = {{0.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 0.0f}, {20.0f, 45.0f, 10.0f}};
  struct Seen {
    bool hit;
    float distance;
    Vec3 normal;
    Vec3 point;
  };
  std::vector<Seen> slabs, bullet;
  for (const Vec3& turn : turns) {
    for (const bool onBody : {false, true}) {
      GameObject& thing = world.CreateObject("thing");
      thing.transform().SetEulerAngles(turn);
      if (onBody) thing.AddComponent<Rigidbody>().SetKinematic(true);
      const Collider& box = thing.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(4.0f, 6.0f, 2.0f));
      Steps(1);
      for (const Ray& ray : rays) {
        RaycastHit hit;
        const Collider* found = physics->Raycast(ray.from, ray.direction, ray.length, &hit);
        (onBody ? bullet : slabs).push_back({found == &box, hit.distance, hit.normal, hit.point});
      }
      world.Destroy(&thing);
      Steps(1);
    }
  }
  ASSERT_EQ(slabs.size(), bullet.size());
  int hits = 0;
  for (std::size_t i = 0; i < slabs.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(slabs[i].hit, bullet[i].hit);
    if (!slabs[i].hit) continue;
    ++hits;
    EXPECT_NEAR(slabs[i].distance, bullet[i].distance, 1e-3f);
    EXPECT_NEAR(glm::length(slabs[i].point - bullet[i].point), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(slabs[i].normal, bullet[i].normal), 0.999f);
  }
  EXPECT_GE(hits, 9);
}

// A ray between steps finds a moving body's parts where code put them last, however the moves
// and the steps fall: the part itself or its parent moved, once or twice before a look, with
// or without a step between.
TEST_F(PhysicsBodies, ARayBetweenStepsFindsKinematicBodiesAndBodyTriggersWhereTheyWereMoved) {
  struct Case {
    const char* name;
    bool trigger;     // a trigger carried by the body, or the kinematic body's own box
    bool moveParent;
  };
  const Case cases[] = {
      {"kinematic body", false, false},
      {"kinematic body under a moved parent", false, true},
      {"body trigger", true, false},
      {"body trigger under a moved parent", true, true},
  };
  const auto found = [&](float z) { return physics->Raycast({0.0f, 10.0f, z}, {0.0f, -1.0f, 0.0f}, 20.0f); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& pattern = world.CreateObject("pattern");
    GameObject& cart = world.CreateObject("cart", &pattern);
    cart.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& part = c.trigger ? world.CreateObject("volume", &cart) : cart;
    Collider& box = part.AddComponent<BoxCollider>();
    box.SetTrigger(c.trigger);
    GameObject& moved = c.moveParent ? pattern : cart;
    Steps(1);
    EXPECT_EQ(found(0.0f), &box);

    moved.transform().SetPosition({0.0f, 0.0f, 20.0f});
    EXPECT_EQ(found(0.0f), nullptr) << "moved after the step";
    EXPECT_EQ(found(20.0f), &box);

    moved.transform().SetPosition({0.0f, 0.0f, 30.0f});
    moved.transform().SetPosition({0.0f, 0.0f, 40.0f});
    EXPECT_EQ(found(30.0f), nullptr) << "moved twice before a look";
    EXPECT_EQ(found(40.0f), &box);

    moved.transform().SetPosition({0.0f, 0.0f, 50.0f});
    Steps(1);
    moved.transform().SetPosition({0.0f, 0.0f, 60.0f});
    Steps(1);
    moved.transform().SetPosition({0.0f, 0.0f, 70.0f});
    EXPECT_EQ(found(60.0f), nullptr) << "moved again after steps that took the moves";
    EXPECT_EQ(found(70.0f), &box);
    EXPECT_EQ(found(70.0f), &box) << "a second look finds it still";

    world.Destroy(&pattern);
    Steps(1);
  }
}

// A step moves a dynamic body after it placed the body's triggers: a ray after it finds them
// where the body went.
TEST_F(PhysicsBodies, ARayAfterAStepFindsAMovingBodysTriggerWhereTheBodyWent) {
  GameObject& runner = Runner({0.0f, 1.0f, 0.0f}, false);
  GameObject& volume = world.CreateObject("volume", &runner);
  volume.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
  Collider& box = volume.AddComponent<BoxCollider>();
  box.SetTrigger(true);
  runner.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 300.0f});  // 6 units a step
  const auto found = [&](float z) { return physics->Raycast({5.0f, 10.0f, z}, {0.0f, -1.0f, 0.0f}, 20.0f); };
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    Steps(1);
    const float z = runner.transform().position().z;
    EXPECT_NEAR(z, 6.0f * static_cast<float>(step), 0.01f);
    EXPECT_EQ(found(z - 6.0f), nullptr);
    EXPECT_EQ(found(z), &box);
  }
}

}  // namespace
}  // namespace lr::test
