#pragma once
// The physics engine's inner records: what a collider and a body are in the Bullet world,
// the shapes built for them, and the contact and trigger events between them.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/pair_index.h"
#include "platform/physics.h"

namespace lr {

// ---- Conversions --------------------------------------------------------------------------

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// ---- Records --------------------------------------------------------------------------------

struct BodySlot;

// What a Bullet collision object stands for (its user index).
enum ObjectRole : int { kRoleCollider = 1, kRoleBody = 2 };

// Broadphase filter groups. A pair forms only if each side's group is in the other's mask:
// static colliders never pair with static colliders, and solid pairs need a dynamic body.
enum FilterGroup : int {
  kGroupStatic = 1 << 0,         // solid, no body
  kGroupKinematic = 1 << 1,      // solid colliders of a kinematic body
  kGroupDynamic = 1 << 2,        // solid colliders of a dynamic body
  kGroupStaticTrigger = 1 << 3,  // trigger, no body
  kGroupBodyTrigger = 1 << 4,    // trigger on a body
};

// A collider in the world. Static colliders and the triggers of bodies have a collision
// object of their own; the solid colliders of a body are children of its compound shape.
// From the physics' pool of records (WorldMemory): colliders enter and leave all through play.
struct ColliderSlot : WorldMemory {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  std::uint32_t serial = 0;                   // order of entry: the order of events
  BodySlot* body = nullptr;                   // null: static
  bool trigger = false;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> own;     // static colliders and triggers of bodies
  Vec3 scale{1.0f};                           // the object scale the shape was built for
  int pairs = 0;                              // tracked pairs it is in
  std::size_t index = 0;                      // in the engine's list
};

// A rigid body in the world: one Bullet body whose compound shape holds its solid colliders.
struct BodySlot {
  Rigidbody* rigidbody = nullptr;
  GameObject* object = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btMotionState> motion;      // kinematic bodies read their transform through it
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> solids;          // the compound's children, in order
  std::vector<ColliderSlot*> triggers;
  bool kinematic = false;
  bool leaving = false;                       // being taken out: no rebuilds
  float thickness = 0.0f;                     // swept against walls when a step moves it further; 0: never
  std::size_t index = 0;
};

// The engine's access to the private links of the components.
struct PhysicsAccess {
  static ColliderSlot* Slot(const Collider& c) { return c.slot_; }
  static void Link(Collider& c, Physics* physics, ColliderSlot* slot, Rigidbody* body) {
    c.physics_ = physics;
    c.slot_ = slot;
    c.body_ = body;
  }
  static BodySlot* Slot(const Rigidbody& r) { return r.slot_; }
  static void Link(Rigidbody& r, Physics* physics, BodySlot* slot) {
    r.physics_ = physics;
    r.slot_ = slot;
  }
  static Vec3 StoredVelocity(const Rigidbody& r) { return r.velocity_; }
  static void StoreVelocity(Rigidbody& r, Vec3 v) { r.velocity_ = v; }
};

// ---- Shapes ---------------------------------------------------------------------------------

// The Bullet shape of a collider at an object scale, centre left out.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, Vec3 scale);
// The world pose of a collider's shape: its object's pose moved by the scaled centre.
btTransform ShapePose(const ColliderShape& shape, const Transform& transform);
// The smallest radius or half extent of a shape at a scale (for continuous collision).
float ShapeThickness(const ColliderShape& shape, Vec3 scale);

// ---- Contact and trigger events --------------------------------------------------------

// The key of a pair: the two colliders' entry serials, the earlier first.
inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// A trigger overlap found in one step: one side is a trigger.
struct FoundPair {
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  bool tracked = false;  // both have objects of their own: the broadphase pair carries its state (PairWatch)
};

// Trigger overlaps between two colliders with objects of their own (a carried volume over the
// road's colliders: nearly all of a step's pairs) are followed on Bullet's broadphase pair,
// which is theirs alone while it lasts: its spare word holds whether they touched at the last
// step and, for a stay nobody heard, the count of hooks gained it was judged at. The step's
// near-pair callback then reports only what changed, and a stay nobody hears is not reported
// at all (`quiet` counts them):
// - a pair touching that was not, or whose stay may be heard: found, as every pair was;
// - a pair that touched and no longer does, or whose broadphase pair goes (its state is
//   cleaned with it): its key in `ended`. A pair cleaned and found again in one step stays.
// Every pair the events keep is still known by key, so a departure, a listener added while
// two colliders touch and the held events' places are as before.
struct PairWatch {
  static constexpr std::uintptr_t kTouching = 1;
  // The state of a quiet pair touching: one more than the count of hooks gained, then touching.
  static std::uintptr_t QuietState(std::uint64_t quietAt) { return (static_cast<std::uintptr_t>(quietAt) << 1) | kTouching; }

  std::uintptr_t quietState = 0;  // the quiet state of this step: a pair in it is passed over
  bool reportAll = false;         // events must hear of every pair (ContactEvents::MarkUnsure)
  std::size_t quiet = 0;          // pairs passed over in this step
  std::vector<std::uint64_t> ended;  // keys of pairs that stopped touching or went, since the last step
};

// A solid contact found in one step, at its deepest point.
struct FoundContact {
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from b towards a
};

// Follows the touching pairs from step to step and delivers begin, stay and end.
//
// The pairs touching are kept as a list with an index by key: a step marks the pairs it finds,
// adds the new ones and takes out the ones not found, with no sort. Events come in key order
// (the order the colliders entered the world); only the few that are queued are sorted.
//
// An event goes only to objects with a component that has its hook (GameObject::
// componentHooks); a begin or stay that none of its objects would hear is not made: it is
// held back beside the queue at its place (most pairs are a volume's overlaps that nobody
// listens to while they last). A held event is still an event for everything else: a collider
// that leaves cancels it, a held begin not yet reached has nothing to end. When an object gains
// a hook while events are pending (a handler adds a component), the held events still to come
// are looked at again and those now heard take their places in the queue: delivery is the same
// as if every event had been queued.
//
// A step's held events are only marked on their pairs (found in the step, not queued); they are
// listed (`held_`) only when an object gains a hook before they are all passed.
class ContactEvents {
 public:
  // `hookAdds` counts the times an object gained a contact or trigger hook
  // (World::Impl::eventHookAdds); it outlives this.
  explicit ContactEvents(const std::uint64_t& hookAdds) : hookAdds_(&hookAdds), seenAdds_(hookAdds) {}

  // The overlaps and contacts found in this step, with the watched pairs' changes: queues
  // begin, stay and end in pair order. Takes the watch's ended keys.
  void Update(const std::vector<FoundPair>& overlaps, const std::vector<FoundContact>& contacts, PairWatch& watch);
  // The watched pairs whose stay nobody heard in the last Update, with the count they were
  // judged at: their broadphase pairs are to carry it (PairWatch::QuietState).
  struct Quieted {
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    std::uint64_t quietAt = 0;
  };
  const std::vector<Quieted>& quieted() const { return quieted_; }
  // What the near-pair callback is to pass over in the coming step.
  void PrepareWatch(PairWatch& watch) const {
    watch.quietState = PairWatch::QuietState(*hookAdds_ + 1);
    watch.reportAll = unsure_;
    watch.quiet = 0;
  }
  // A collider leaves the world: its pairs end once, its queued begins and stays are dropped.
  void Depart(ColliderSlot& slot);
  // Delivers the queue, with what the handlers add to it; a nested call returns at once.
  void Deliver();
  // From here on destroyed colliders may be freed before the queue is delivered (a stage
  // after the physics may run game code before the frame frees its dead): such events go
  // only between colliders still there. Delivering the queue makes it sure again.
  void MarkUnsure() { unsure_ = true; }
  void Drop();                        // forgets the queue (the scene it spoke of is gone)
  void Forget();                      // forgets pairs and queue (the engine is going)
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  struct Side {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    GameObject* bodyObject = nullptr;  // set when the collider sits on a child of its body
    std::uint32_t serial = 0;
    std::shared_ptr<const Lifetime> life;  // the collider's: its objects live as long
  };
  enum class Phase : std::uint8_t { Begin, Stay, End };
  struct Event {
    Phase phase = Phase::Begin;
    bool trigger = false;
    bool cancelled = false;
    bool unsure = false;     // see MarkUnsure
    Side a, b;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
  };
  // A pair touching after the last step, `a` the side entered first. Steps are counted by
  // Update (`step_`).
  struct Pair {
    std::uint64_t key = 0;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    Vec3 point{0.0f};          // a contact's, as last found
    Vec3 normal{0.0f};
    std::uint32_t seen = 0;    // the last step that found it
    std::uint32_t since = 0;   // the step that found it first: its begin
    std::uint32_t queued = 0;  // the last step whose begin or stay for it was queued
    bool trigger = false;
    bool tracked = false;      // followed on its broadphase pair: `seen` moves only when it is reported (PairWatch)
    // One more than the count of hooks gained when nobody heard its stay: hooks are only
    // gained and its objects stay its own while it lasts, so until the count moves nobody does.
    std::uint64_t quietAt = 0;
  };
  // An event of this step to be queued, before it is put in key order.
  struct Due {
    Phase phase = Phase::Stay;
    Pair pair;
  };
  // A listed held event; it stands before queue_[at]. Its colliders are still in the world
  // while it waits (leaving cancels it), and so is its pair, where a contact's point is read
  // if it comes to be heard.
  struct Held {
    std::uint64_t key = 0;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    std::uint32_t at = 0;
    Phase phase = Phase::Stay;
    bool trigger = false;
    bool cancelled = false;
  };

  static Side SideOf(const ColliderSlot& slot);
  static bool Heard(Phase phase, bool trigger, const ColliderSlot& a, const ColliderSlot& b);
  template <bool kTrigger>
  bool Found(ColliderSlot* a, ColliderSlot* b, bool tracked, Vec3 point, Vec3 normal);
  void End(std::size_t at);
  void RemovePair(std::size_t at);
  void Queue(Phase phase, const Pair& pair);
  std::size_t HeldPlace(std::uint64_t key) const;
  void ListHeld();
  void Recheck();
  void Send(const Event& event) const;

  std::vector<Pair> pairs_;     // touching after the last step, in no order
  PairIndex index_;             // pairs_ by key
  std::uint32_t step_ = 0;
  std::size_t unheard_ = 0;     // the last step's held events, while they are marked only
  std::size_t stepFirst_ = 0;   // where the last step's queued events begin in queue_
  std::size_t stepQueued_ = 0;  // and how many there are
  std::vector<Due> due_;        // scratch: this step's (or a departure's) queued events
  std::vector<Quieted> quieted_;
  std::size_t untracked_ = 0;     // pairs not followed on a broadphase pair
  std::size_t untrackedSeen_ = 0; // of them found again in this step
  std::vector<Event> queue_;
  std::vector<Held> held_;      // listed held events, in queue order
  std::vector<std::uint64_t> unheardBegins_;  // Depart's scratch
  std::size_t next_ = 0;        // first undelivered event
  const std::uint64_t* hookAdds_;
  std::uint64_t seenAdds_;      // the count the held events were judged at
  bool delivering_ = false;
  bool unsure_ = false;
  std::uint32_t drops_ = 0;     // a scene loaded at once from a handler drops the queue, and its objects
};

}  // namespace lr
