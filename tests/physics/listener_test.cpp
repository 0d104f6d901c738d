// Events go only to objects with a component that has their hook: what each listener hears,
// and in which order, is what it would hear if every object listened to everything.

#include <gtest/gtest.h>

#include <set>

#include "tests/physics/physics_fixture.h"

namespace lr::test {
namespace {

class PhysicsListeners : public PhysicsWorld, public ::testing::Test {};

// Components with all or a few of the hooks, each writing "<object> <event> <other>", a
// contact's stay as "touch", a trigger's as "stay".
struct Noting : Component {
  Journal* journal = nullptr;
  explicit Noting(Journal& j) : journal(&j) {}
  void Note(const char* event, const GameObject& other) const {
    journal->Add(gameObject().name() + " " + event + " " + other.name());
  }
};
struct AllHooks : Noting {
  using Noting::Noting;
  void OnContactBegin(const Contact& c) override { Note("begin", *c.other); }
  void OnContactStay(const Contact& c) override { Note("touch", *c.other); }
  void OnContactEnd(const Contact& c) override { Note("end", *c.other); }
  void OnTriggerEnter(Collider& other) override { Note("enter", other.gameObject()); }
  void OnTriggerStay(Collider& other) override { Note("stay", other.gameObject()); }
  void OnTriggerLeave(Collider& other) override { Note("leave", other.gameObject()); }
};
struct EnterLeaveOnly : Noting {
  using Noting::Noting;
  void OnTriggerEnter(Collider& other) override { Note("enter", other.gameObject()); }
  void OnTriggerLeave(Collider& other) override { Note("leave", other.gameObject()); }
};
struct TriggerStayOnly : Noting {
  using Noting::Noting;
  void OnTriggerStay(Collider& other) override { Note("stay", other.gameObject()); }
};
struct LeaveOnly : Noting {
  using Noting::Noting;
  void OnTriggerLeave(Collider& other) override { Note("leave", other.gameObject()); }
};
struct ContactStayOnly : Noting {
  using Noting::Noting;
  void OnContactStay(const Contact& c) override { Note("touch", *c.other); }
};
struct ContactBeginEndOnly : Noting {
  using Noting::Noting;
  void OnContactBegin(const Contact& c) override { Note("begin", *c.other); }
  void OnContactEnd(const Contact& c) override { Note("end", *c.other); }
};

template <class T>
struct Of {
  using type = T;
};

struct CarriedAlong : Component {
  Vec3 speed{0.0f, 0.0f, 8.0f};
  void OnPhysicsStep() override { transform().Translate(speed * time().deltaTime, Space::World); }
};

TEST(HookBits, AComponentClassSaysWhichContactAndTriggerHooksItHas) {
  EXPECT_EQ(HooksOf<EnterLeaveOnly>() & kHookContactOrTrigger, kHookTriggerEnter | kHookTriggerLeave);
  EXPECT_EQ(HooksOf<ContactStayOnly>() & kHookContactOrTrigger, kHookContactStay);
  EXPECT_EQ(HooksOf<AllHooks>() & kHookContactOrTrigger, kHookContactOrTrigger);
  EXPECT_EQ(HooksOf<CarriedAlong>(), kHookPhysicsStep);
  EXPECT_EQ(HooksOf<BoxCollider>() & kHookContactOrTrigger, 0u);
}

// The runner falls onto the ground and runs on it, with a probe on a child and a volume of
// its own carried beside it, past coins, a barrier and the side of a train. `full`: every
// object has AllHooks; else each has a component with some of the hooks, named in
// `kinds` as "<object> <event>".
void BuildRun(PhysicsWorld& w, bool full, std::set<std::string>* kinds) {
  const auto listen = [&](GameObject& o, auto tag) {
    using Partial = typename decltype(tag)::type;
    if (full)
      o.AddComponent<AllHooks>(w.journal);
    else
      o.AddComponent<Partial>(w.journal);
  };
  listen(w.Ground(), Of<ContactBeginEndOnly>{});
  kinds->insert({"ground begin", "ground end"});
  for (int i = 0; i < 5; ++i) {
    GameObject& coin = w.world.CreateObject("coin" + std::to_string(i));
    coin.transform().SetPosition({0.0f, 1.0f, 3.0f + 2.5f * static_cast<float>(i)});
    coin.AddComponent<SphereCollider>(Vec3(0.0f), 0.4f).SetTrigger(true);
    if (i == 1) {
      listen(coin, Of<TriggerStayOnly>{});
      kinds->insert("coin1 stay");
    }
    if (i == 3) {
      listen(coin, Of<LeaveOnly>{});
      kinds->insert("coin3 leave");
    }
  }
  w.Box("barrier", {2.5f, 0.5f, 9.0f}, {2.0f, 1.0f, 0.5f});  // heard by nobody in the partial run
  if (full) w.world.Find("barrier")->AddComponent<AllHooks>(w.journal);
  listen(w.Box("trainside", {1.2f, 1.0f, 12.0f}, {0.2f, 2.0f, 6.0f}), Of<ContactStayOnly>{});
  kinds->insert("trainside touch");

  GameObject& runner = w.Runner({0.0f, 1.2f, 0.0f});
  runner.GetComponent<Rigidbody>()->SetVelocity({0.6f, 0.0f, 8.0f});
  listen(runner, Of<ContactStayOnly>{});
  kinds->insert("runner touch");
  GameObject& probe = w.world.CreateObject("probe", &runner);
  probe.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  probe.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(0.5f)).SetTrigger(true);
  listen(probe, Of<EnterLeaveOnly>{});
  kinds->insert({"probe enter", "probe leave"});

  GameObject& volume = w.world.CreateObject("volume");
  volume.transform().SetPosition({2.0f, 1.0f, 0.0f});
  volume.AddComponent<Rigidbody>().SetKinematic(true);
  volume.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(4.0f, 2.0f, 3.0f)).SetTrigger(true);
  volume.AddComponent<CarriedAlong>();
  if (full) volume.AddComponent<AllHooks>(w.journal);  // nobody on it listens in the partial run
}

TEST(PhysicsListenerRuns, EachListenerHearsWhatItWouldIfEveryObjectListened) {
  PhysicsWorld full, partial;
  std::set<std::string> kinds, unused;
  BuildRun(full, true, &unused);
  BuildRun(partial, false, &kinds);
  full.Steps(150);
  partial.Steps(150);

  std::vector<std::string> expected;
  for (const std::string& line : full.journal.lines) {
    const std::size_t second = line.find(' ', line.find(' ') + 1);
    if (kinds.count(line.substr(0, second))) expected.push_back(line);
  }
  for (const char* kind : {"ground begin", "coin1 stay", "coin3 leave", "trainside touch", "runner touch", "probe enter"})
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const std::string& l) { return l.starts_with(kind); }))
        << "the run meets " << kind;
  EXPECT_EQ(partial.journal.lines, expected);
  EXPECT_EQ(partial.physics->touchingPairCount(), full.physics->touchingPairCount());
  EXPECT_EQ(partial.world.Find("runner")->transform().position(), full.world.Find("runner")->transform().position());
}

// On the enter of the first pair in order, a handler gives coin b a stay hook: b's stay,
// later in the same step's order, reaches it.
struct AddStayListener : Component {
  Journal* journal = nullptr;
  explicit AddStayListener(Journal& j) : journal(&j) {}
  void OnTriggerEnter(Collider& other) override {
    journal->Add("volume enter " + other.gameObject().name());
    if (other.gameObject().name() == "late") world().Find("b")->AddComponent<TriggerStayOnly>(*journal);
  }
};

TEST_F(PhysicsListeners, AListenerAddedByAHandlerHearsTheEventsStillToComeInThatStep) {
  GameObject& late = world.CreateObject("late");  // entered first: its pairs come first
  late.transform().SetPosition({0.0f, 1.0f, 30.0f});
  late.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
  for (const char* name : {"a", "b"}) {
    GameObject& coin = world.CreateObject(name);
    coin.transform().SetPosition({0.0f, 1.0f, name[0] == 'a' ? 0.0f : 1.0f});
    coin.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
  }
  GameObject& volume = world.CreateObject("volume");
  volume.transform().SetPosition({0.0f, 1.0f, 0.5f});
  volume.AddComponent<Rigidbody>().SetKinematic(true);
  volume.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(1.0f, 1.0f, 3.0f)).SetTrigger(true);
  volume.AddComponent<AddStayListener>(journal);
  Steps(2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"volume enter a", "volume enter b"}));
  journal.lines.clear();
  world.Find("late")->transform().SetPosition({0.0f, 1.0f, 0.5f});  // static, moved by code
  Steps(2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"volume enter late", "b stay volume", "b stay volume"}));
}

// A begin that nobody hears is still a begin: the collider going before it is reached leaves
// nothing to end, for a listener of the leave too.
struct DestroyBothCoinsOnEnter : Component {
  void OnTriggerEnter(Collider&) override {
    world().Destroy(world().Find("coinA"));
    world().Destroy(world().Find("coinB"));
  }
};

TEST_F(PhysicsListeners, AnUnheardBeginCancelledByALeavingColliderEndsNothing) {
  for (const char* name : {"coinA", "coinB"}) {
    GameObject& coin = world.CreateObject(name);
    coin.transform().SetPosition({0.0f, 1.0f, name[4] == 'A' ? 0.0f : 3.0f});
    coin.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
  }
  GameObject& quiet = world.CreateObject("quiet");  // a volume over coinB that hears only leaves
  quiet.transform().SetPosition({0.0f, 1.0f, 3.0f});
  quiet.AddComponent<LeaveOnly>(journal);
  quiet.AddComponent<Rigidbody>().SetKinematic(true);
  quiet.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(1.0f)).SetTrigger(true);
  GameObject& runner = Runner({0.0f, 1.0f, 0.0f}, false);
  runner.AddComponent<DestroyBothCoinsOnEnter>();
  Steps(5);
  EXPECT_TRUE(journal.lines.empty()) << journal.lines.front();
  EXPECT_EQ(physics->touchingPairCount(), 0u);
}

// The same with coinB and the volume entered first: their unheard begin comes before the
// runner's enter in the step's order, so it has been passed when coinB goes, and the pair ends.
TEST_F(PhysicsListeners, AnUnheardBeginAlreadyPassedEndsWhenItsColliderLeaves) {
  GameObject& coinB = world.CreateObject("coinB");
  coinB.transform().SetPosition({0.0f, 1.0f, 3.0f});
  coinB.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
  GameObject& quiet = world.CreateObject("quiet");
  quiet.transform().SetPosition({0.0f, 1.0f, 3.0f});
  quiet.AddComponent<LeaveOnly>(journal);
  quiet.AddComponent<Rigidbody>().SetKinematic(true);
  quiet.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(1.0f)).SetTrigger(true);
  GameObject& coinA = world.CreateObject("coinA");
  coinA.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
  coinA.transform().SetPosition({0.0f, 1.0f, 0.0f});
  GameObject& runner = Runner({0.0f, 1.0f, 0.0f}, false);
  runner.AddComponent<DestroyBothCoinsOnEnter>();
  Steps(5);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"quiet leave coinB"}));
  EXPECT_EQ(physics->touchingPairCount(), 0u);
}

}  // namespace
}  // namespace lr::test
