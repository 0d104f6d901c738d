// The physics service on Bullet: colliders and bodies entering and leaving the world, the
// step, and the events it raises.
//
// Costs kept in mind: static colliders sleep in the broadphase and are touched only when
// code moves them (no AABB update per step), and stand outside Bullet's list of objects that
// every step walks; static colliders never pair with each other; a kinematic body with only
// triggers is not in Bullet's world at all; a pair with a trigger stops at the bounding-box
// test and never reaches contact generation; a trigger overlap between two colliders of their
// own is followed on its broadphase pair, and the step hears of it only when it changes or
// someone may hear its stay (PairWatch).

#include "engine/physics/bullet_physics.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "engine/core/world_impl.h"
#include "engine/physics/physics_local.h"
#include "platform/services.h"

namespace lr {

namespace {

constexpr float kWeightless = 0.001f;  // the mass of a body set to 0: moved, but pushes nothing

ColliderSlot* ColliderOf(const btCollisionObject* o) {
  return o->getUserIndex() == kRoleCollider ? static_cast<ColliderSlot*>(o->getUserPointer()) : nullptr;
}

BodySlot* BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kRoleBody) return static_cast<BodySlot*>(o->getUserPointer());
  const ColliderSlot* slot = ColliderOf(o);
  return slot ? slot->body : nullptr;
}

// The collider behind one side of a contact: the object's own, or a child of a body's compound.
ColliderSlot* ColliderAt(const btCollisionObject* o, int child) {
  if (ColliderSlot* slot = ColliderOf(o)) return slot;
  const BodySlot* body = BodyOf(o);
  if (!body || body->solids.empty()) return nullptr;
  if (child >= 0 && child < static_cast<int>(body->solids.size())) return body->solids[static_cast<std::size_t>(child)];
  return body->solids.size() == 1 ? body->solids.front() : nullptr;
}

int FilterMask(int group) {
  constexpr int kAll = kGroupStatic | kGroupKinematic | kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
  switch (group) {
    case kGroupStatic: return kGroupDynamic | kGroupBodyTrigger;
    case kGroupKinematic: return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
    case kGroupStaticTrigger: return kGroupKinematic | kGroupDynamic | kGroupBodyTrigger;
    default: return kAll;
  }
}

int GroupOf(const ColliderSlot& slot) {
  if (slot.body) return kGroupBodyTrigger;  // a body's solid colliders have no object of their own
  return slot.trigger ? kGroupStaticTrigger : kGroupStatic;
}

// Pairs the broadphase keeps: groups that may report to each other, never two parts of one body.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const BodySlot* b0 = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    return !b0 || b0 != BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

// Bullet's pair cache, telling the watch of a touching pair whose broadphase pair is cleaned
// (it goes, or Bullet forgets what it knew of it): the state goes with it, so the pair has
// ended unless the step finds it again.
class PairCache final : public btHashedOverlappingPairCache {
 public:
  explicit PairCache(PairWatch& watch) : watch_(watch) {}
  void cleanOverlappingPair(btBroadphasePair& pair, btDispatcher* dispatcher) override {
    if (reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1) & PairWatch::kTouching) {
      const ColliderSlot* c0 = ColliderOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
      const ColliderSlot* c1 = ColliderOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
      if (c0 && c1) watch_.ended.push_back(PairKey(c0->serial, c1->serial));
    }
    pair.m_internalInfo1 = nullptr;
    btHashedOverlappingPairCache::cleanOverlappingPair(pair, dispatcher);
  }

 private:
  PairWatch& watch_;
};

// The broadphase, with the boxes of the trigger volumes that bodies carry stretched ahead of
// their motion: a volume reaching 100 units ahead overlaps a few hundred colliders, and each
// time its box leaves the stretched one it meets all of them again. Stretched by a tenth of
// its half size, the runner's volumes search once every dozen steps instead of every step.
// Only a box in the tree grows: overlaps are still tested on the volume's own box (NearPair).
// Solid colliders keep Bullet's own boxes: the pairs that reach contact generation are the
// ones they were.
class Broadphase final : public btDbvtBroadphase {
 public:
  explicit Broadphase(btOverlappingPairCache* cache) : btDbvtBroadphase(cache) {}
  void setAabb(btBroadphaseProxy* proxy, const btVector3& low, const btVector3& high, btDispatcher* dispatcher) override {
    const bool carriedVolume = proxy->m_collisionFilterGroup == kGroupBodyTrigger || proxy->m_collisionFilterMask == 0;
    m_prediction = carriedVolume ? kVolumeStretch : 0.0f;
    btDbvtBroadphase::setAabb(proxy, low, high, dispatcher);
    m_prediction = 0.0f;
  }

 private:
  static constexpr btScalar kVolumeStretch = 0.1f;
};

// Solid pairs go on to Bullet's contact generation; a pair with a trigger is an overlap of
// bounding boxes, noted here for the events and never given contact points.
class EventDispatcher final : public btCollisionDispatcher {
 public:
  EventDispatcher(btCollisionConfiguration* config, std::vector<FoundPair>& found, PairWatch& watch)
      : btCollisionDispatcher(config), found_(found), watch_(watch) {
    setNearCallback(&NearPair);
  }

 private:
  // Decided from the two broadphase proxies alone (their groups say what they are), so the
  // pairs passed over touch nothing else: most of a step's pairs are a carried volume's over
  // colliders it stays in, or whose boxes it no longer meets. What is rarer is called out,
  // which keeps this short.
  static void NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy* p0 = pair.m_pProxy0;
    const btBroadphaseProxy* p1 = pair.m_pProxy1;
    const int g0 = p0->m_collisionFilterGroup;
    const int g1 = p1->m_collisionFilterGroup;
    if (!((g0 | g1) & kOwnTrigger)) {
      btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
      return;
    }
    EventDispatcher& self = static_cast<EventDispatcher&>(dispatcher);
    if (!(g0 & kOwnObject) || !(g1 & kOwnObject)) {
      OverCompound(self, g0 & kOwnObject ? p0 : p1, g0 & kOwnObject ? p1 : p0);
      return;
    }
    // Both of their own: the broadphase pair is theirs alone and carries their state.
    const PairWatch& watch = self.watch_;
    const auto state = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
    const bool touching = TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax);
    if (touching && state == watch.quietState && !watch.reportAll) {
      ++self.watch_.quiet;
      return;
    }
    if (touching || (state & PairWatch::kTouching)) Changed(self, pair, touching);
  }

  // A watched pair touching that may be heard, or that stopped touching.
  [[gnu::noinline]] static void Changed(EventDispatcher& self, btBroadphasePair& pair, bool touching) {
    const auto state = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
    ColliderSlot* c0 = SlotOf(pair.m_pProxy0);
    ColliderSlot* c1 = SlotOf(pair.m_pProxy1);
    if (touching) {
      pair.m_internalInfo1 = reinterpret_cast<void*>(state | PairWatch::kTouching);
      self.found_.push_back({c0, c1, true});
    } else {
      self.watch_.ended.push_back(PairKey(c0->serial, c1->serial));
      pair.m_internalInfo1 = nullptr;
    }
  }

  // A trigger of its own (`own`) over a body's compound: each solid child whose box it meets.
  [[gnu::noinline]] static void OverCompound(EventDispatcher& self, const btBroadphaseProxy* own, const btBroadphaseProxy* other) {
    ColliderSlot* c0 = SlotOf(own);
    const auto* o1 = static_cast<const btCollisionObject*>(other->m_clientObject);
    const BodySlot* body = BodyOf(o1);
    const btCompoundShape& compound = *body->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      btVector3 low, high;
      compound.getChildShape(i)->getAabb(o1->getWorldTransform() * compound.getChildTransform(i), low, high);
      if (TestAabbAgainstAabb2(own->m_aabbMin, own->m_aabbMax, low, high))
        self.found_.push_back({c0, body->solids[static_cast<std::size_t>(i)]});
    }
  }

  static constexpr int kOwnTrigger = kGroupStaticTrigger | kGroupBodyTrigger;
  static constexpr int kOwnObject = kGroupStatic | kOwnTrigger;  // a collider with an object of its own

  static ColliderSlot* SlotOf(const btBroadphaseProxy* proxy) {
    return static_cast<ColliderSlot*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
  }

  std::vector<FoundPair>& found_;
  PairWatch& watch_;
};

// A kinematic body reads its object's transform at each step.
class FollowTransform final : public btMotionState {
 public:
  explicit FollowTransform(const GameObject& object) : object_(object) {}
  void getWorldTransform(btTransform& pose) const override {
    pose = ToBt(object_.transform().position(), object_.transform().rotation());
  }
  void setWorldTransform(const btTransform&) override {}

 private:
  const GameObject& object_;
};

// The nearest hit, with the child of a compound it hit.
//
// Boxes of their own (static colliders and triggers of bodies, placed before the ray by
// Raycast) are met here, by the slabs of the box, and never handed to Bullet: its cast
// against a convex shape walks a simplex towards the face, several times the work, and stops
// within its tolerance: faces met a few millimetres off, and boxes a ray passes within about a
// centimetre of taken as hit (the camera then jumped onto a barrier's top for a frame). A ray
// that starts inside a box finds no way into it, as Bullet's cast reports only entries.
// Compounds (the solids of moving bodies) still go to Bullet's cast.
struct NearestHit final : btCollisionWorld::ClosestRayResultCallback {
  NearestHit(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    if (proxy->m_collisionFilterGroup & (kGroupKinematic | kGroupDynamic)) return true;  // compounds
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    // Bullet asks before it casts, and the walk's caller owns this callback: the answer is
    // taken here as Bullet's cast would have taken it.
    const_cast<NearestHit*>(this)->CastBox(*object);
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  int child = -1;

 private:
  void CastBox(const btCollisionObject& object) {
    const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
    const btTransform& pose = object.getWorldTransform();
    const btVector3 from = pose.invXform(m_rayFromWorld);
    const btVector3 along = pose.getBasis().transpose() * (m_rayToWorld - m_rayFromWorld);
    const btVector3 half = box->getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar leave = BT_LARGE_FLOAT;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
      if (along[axis] == 0.0f) {
        if (from[axis] < -half[axis] || from[axis] > half[axis]) return;
        continue;
      }
      const btScalar near = (along[axis] > 0.0f ? -half[axis] : half[axis]);
      const btScalar t0 = (near - from[axis]) / along[axis];
      const btScalar t1 = (-near - from[axis]) / along[axis];
      if (t0 > enter) {
        enter = t0;
        face = axis;
      }
      if (t1 < leave) leave = t1;
    }
    if (face < 0 || enter < 0.0f || enter > leave || !(enter < m_closestHitFraction)) return;
    btVector3 normal(0.0f, 0.0f, 0.0f);
    normal[face] = along[face] > 0.0f ? -1.0f : 1.0f;
    btCollisionWorld::LocalRayResult result(&object, nullptr, pose.getBasis() * normal, enter);
    addSingleResult(result, true);
  }
};

// The first solid wall a fast body's sweep meets on its way, ignoring triggers, its own
// colliders and walls it moves away from.
struct SweepHit final : btCollisionWorld::ClosestConvexResultCallback {
  SweepHit(const btVector3& from, const btVector3& to, const BodySlot& body) : ClosestConvexResultCallback(from, to), body_(body) {
    const btBroadphaseProxy* proxy = body.body->getBroadphaseHandle();
    m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    m_collisionFilterMask = proxy->m_collisionFilterMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other->hasContactResponse() && BodyOf(other) != &body_;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0.0f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  const BodySlot& body_;
};

// A kinematic body with no solid collider: Bullet's world has nothing to do with it.
bool OutOfWorld(const BodySlot& body) { return body.kinematic && body.solids.empty(); }

template <class T>
void RemoveSlot(std::vector<std::unique_ptr<T>>& list, T* slot) {
  const std::size_t at = slot->index;
  if (at + 1 != list.size()) {
    std::swap(list[at], list.back());
    list[at]->index = at;
  }
  list.pop_back();
}

}  // namespace

// ---- The engine's state --------------------------------------------------------------------

struct BulletPhysics::Impl {
  struct ObjectEntry {
    explicit ObjectEntry(BlockPool* memory) : colliders(WorldAllocator<ColliderSlot*>(memory)) {}
    BodySlot* body = nullptr;
    std::vector<ColliderSlot*, WorldAllocator<ColliderSlot*>> colliders;
  };

  Impl(BulletPhysics& owner, World& world);
  ~Impl();

  // Entering and leaving.
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Rehome(Collider& collider);
  void Build(ColliderSlot& slot);
  void Unbuild(ColliderSlot& slot);
  void MakeOwnObject(ColliderSlot& slot);
  void RemoveOwnObject(btCollisionObject& own);
  void Reshape(ColliderSlot& slot);
  void AttachBody(Rigidbody& rigidbody);
  void DetachBody(Rigidbody& rigidbody);
  void RebuildBody(BodySlot& body);
  void Configure(BodySlot& body);
  BodySlot* OwnerOf(const GameObject& object);
  ObjectEntry& EntryOf(GameObject& object);
  void DropEntryIfEmpty(GameObject& object);

  // The step.
  void Step(float seconds);
  void FollowMoves();
  void Follow(GameObject& object, ObjectEntry& entry);
  void PlaceBodyTriggers(bool updateBounds);
  void FollowKinematicsNow();
  void NoteSweeps();
  void Sweep();
  void WriteBack();
  void CollectContacts();
  void MarkQuiet();
  btTransform RelativePose(const ColliderSlot& slot) const;

  void Shutdown();
  void TimedBulletStep(float seconds);

  BulletPhysics& owner;
  World& world;
  Services* services;
  btDefaultCollisionConfiguration config;
  std::vector<FoundPair> found;  // trigger overlaps of the step, filled while Bullet steps
  std::vector<FoundContact> contacts;  // solid contacts of the step, read from the manifolds after it
  PairWatch watch;
  EventDispatcher dispatcher{&config, found, watch};
  PairCache pairCache{watch};  // outlives the broadphase, which does not own it
  Broadphase broadphase{&pairCache};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  Vec3 gravity{0.0f, -9.81f, 0.0f};

  // The records of colliders, which enter and leave all through play (coins, items,
  // effects): their slots, the map's entries and the entries' lists come from a pool of the
  // physics' own (before them: it goes after them), and Bullet's objects of colliders that
  // left are kept, each made anew in its own memory, for the next.
  BlockPool records;
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  using EntryAllocator = WorldAllocator<std::pair<GameObject* const, ObjectEntry>>;
  std::unordered_map<GameObject*, ObjectEntry, std::hash<GameObject*>, std::equal_to<GameObject*>, EntryAllocator> objects{
      0, std::hash<GameObject*>(), std::equal_to<GameObject*>(), EntryAllocator(&records)};
  std::vector<std::unique_ptr<btCollisionObject>> spareOwn;
  void KeepOwnObject(std::unique_ptr<btCollisionObject> own);
  std::uint32_t lastSerial = 0;
  ContactEvents events{world.impl().eventHookAdds};
  std::vector<GameObject*> moved;
  std::vector<ColliderSlot*> followed;  // Follow's copy of an object's colliders
  struct Swept {
    BodySlot* body;
    btTransform before;
  };
  std::vector<Swept> swept;
  BulletTime bulletTime;
};

BulletPhysics::Impl::Impl(BulletPhysics& o, World& w) : owner(o), world(w), services(&w.services()) {
  dynamics.setForceUpdateAllAabbs(false);
  dynamics.setGravity(ToBt(gravity));
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

BulletPhysics::Impl::~Impl() { Shutdown(); }

// Every component forgets the engine; Bullet's world is emptied before it goes.
void BulletPhysics::Impl::Shutdown() {
  events.Forget();
  for (auto& slot : colliders) {
    PhysicsAccess::Link(*slot->collider, nullptr, nullptr, nullptr);
    if (slot->own) RemoveOwnObject(*slot->own);
  }
  for (auto& body : bodies) {
    if (!body->kinematic) PhysicsAccess::StoreVelocity(*body->rigidbody, FromBt(body->body->getLinearVelocity()));
    PhysicsAccess::Link(*body->rigidbody, nullptr, nullptr);
    if (body->body->isInWorld()) dynamics.removeRigidBody(body->body.get());
  }
  for (auto& [object, entry] : objects) object->WatchMoves(false);
  objects.clear();
  colliders.clear();
  bodies.clear();
  if (services->physics == &owner) services->physics = nullptr;
}

BulletPhysics::Impl::ObjectEntry& BulletPhysics::Impl::EntryOf(GameObject& object) {
  object.WatchMoves(true);
  return objects.try_emplace(&object, &records).first->second;
}

void BulletPhysics::Impl::DropEntryIfEmpty(GameObject& object) {
  const auto it = objects.find(&object);
  if (it == objects.end() || it->second.body || !it->second.colliders.empty()) return;
  objects.erase(it);
  object.WatchMoves(false);
}

// The body on the object or its nearest parent that has one.
BodySlot* BulletPhysics::Impl::OwnerOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    const auto it = objects.find(const_cast<GameObject*>(o));
    if (it != objects.end() && it->second.body && !it->second.body->leaving) return it->second.body;
  }
  return nullptr;
}

// ---- Colliders ---------------------------------------------------------------------------

void BulletPhysics::Impl::Attach(Collider& collider) {
  if (PhysicsAccess::Slot(collider)) return;
  GameObject& object = collider.gameObject();
  std::unique_ptr<ColliderSlot> made(new (records) ColliderSlot());
  ColliderSlot& slot = *made;
  slot.collider = &collider;
  slot.object = &object;
  slot.serial = ++lastSerial;
  slot.trigger = collider.isTrigger();
  slot.index = colliders.size();
  slot.body = OwnerOf(object);
  colliders.push_back(std::move(made));
  EntryOf(object).colliders.push_back(&slot);
  PhysicsAccess::Link(collider, &owner, &slot, slot.body ? slot.body->rigidbody : nullptr);
  Build(slot);
}

void BulletPhysics::Impl::Detach(Collider& collider) {
  ColliderSlot* slot = PhysicsAccess::Slot(collider);
  if (!slot) return;
  events.Depart(*slot);
  Unbuild(*slot);
  GameObject& object = *slot->object;
  if (const auto it = objects.find(&object); it != objects.end()) std::erase(it->second.colliders, slot);
  DropEntryIfEmpty(object);
  PhysicsAccess::Link(collider, nullptr, nullptr, nullptr);
  RemoveSlot(colliders, slot);
}

// The collider's body changed: it leaves and enters again, as a new collider.
void BulletPhysics::Impl::Rehome(Collider& collider) {
  Detach(collider);
  Attach(collider);
}

void BulletPhysics::Impl::Build(ColliderSlot& slot) {
  slot.scale = slot.object->transform().lossyScale();
  slot.shape = BuildShape(slot.collider->shape(), slot.scale);
  if (!slot.body || slot.trigger) {
    MakeOwnObject(slot);
    if (slot.body) slot.body->triggers.push_back(&slot);
    return;
  }
  slot.body->solids.push_back(&slot);
  RebuildBody(*slot.body);
}

void BulletPhysics::Impl::MakeOwnObject(ColliderSlot& slot) {
  if (spareOwn.empty()) {
    slot.own = std::make_unique<btCollisionObject>();
  } else {
    slot.own = std::move(spareOwn.back());
    spareOwn.pop_back();
  }
  btCollisionObject& own = *slot.own;
  own.setCollisionShape(slot.shape.get());
  own.setWorldTransform(ShapePose(slot.collider->shape(), slot.object->transform()));
  int flags = slot.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  own.setCollisionFlags(flags);
  own.setUserIndex(kRoleCollider);
  own.setUserPointer(&slot);
  const int group = GroupOf(slot);
  if (slot.body) {
    dynamics.addCollisionObject(&own, group, FilterMask(group));
  } else {
    // Static colliders stand in the broadphase alone, as Bullet would put them there, but
    // out of its list of objects: its passes over that list at every step (bounds,
    // islands, kinematic states) have nothing to do for what only code moves. Pairs, rays
    // and sweeps find them through the broadphase.
    btVector3 low, high;
    own.getCollisionShape()->getAabb(own.getWorldTransform(), low, high);
    own.setBroadphaseHandle(broadphase.createProxy(low, high, own.getCollisionShape()->getShapeType(), &own, group,
                                                   FilterMask(group), &dispatcher));
  }
  // Static colliders sleep: their bounds change only when code moves them.
  own.forceActivationState(slot.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void BulletPhysics::Impl::RemoveOwnObject(btCollisionObject& own) {
  if (!own.isStaticObject()) {
    dynamics.removeCollisionObject(&own);
    return;
  }
  if (btBroadphaseProxy* proxy = own.getBroadphaseHandle()) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    broadphase.destroyProxy(proxy, &dispatcher);
    own.setBroadphaseHandle(nullptr);
  }
}

// Out of Bullet's world, the object made anew where it was: nothing of the collider it
// served is left for the next.
void BulletPhysics::Impl::KeepOwnObject(std::unique_ptr<btCollisionObject> own) {
  RemoveOwnObject(*own);
  own->~btCollisionObject();
  new (own.get()) btCollisionObject();
  spareOwn.push_back(std::move(own));
}

void BulletPhysics::Impl::Unbuild(ColliderSlot& slot) {
  if (slot.own) {
    KeepOwnObject(std::move(slot.own));
    if (slot.body) std::erase(slot.body->triggers, &slot);
  } else if (slot.body) {
    std::erase(slot.body->solids, &slot);
    if (!slot.body->leaving) RebuildBody(*slot.body);  // before the shape goes: the compound points at it
  }
  slot.shape.reset();
}

void BulletPhysics::Impl::Reshape(ColliderSlot& slot) {
  std::unique_ptr<btCollisionShape> old = std::move(slot.shape);
  slot.scale = slot.object->transform().lossyScale();
  slot.shape = BuildShape(slot.collider->shape(), slot.scale);
  if (slot.own) {
    // Out and in again: Bullet keeps what it learnt of a pair with the old shape.
    KeepOwnObject(std::move(slot.own));
    MakeOwnObject(slot);
  } else if (slot.body) {
    RebuildBody(*slot.body);
  }
}

// ---- Bodies ------------------------------------------------------------------------------

void BulletPhysics::Impl::AttachBody(Rigidbody& rigidbody) {
  if (PhysicsAccess::Slot(rigidbody)) return;
  GameObject& object = rigidbody.gameObject();
  auto made = std::make_unique<BodySlot>();
  BodySlot& body = *made;
  body.rigidbody = &rigidbody;
  body.object = &object;
  body.kinematic = rigidbody.isKinematic();
  body.index = bodies.size();
  body.compound = std::make_unique<btCompoundShape>();
  body.body = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, body.compound.get(), btVector3(0, 0, 0)));
  body.body->setUserIndex(kRoleBody);
  body.body->setUserPointer(&body);
  body.body->setLinearVelocity(ToBt(PhysicsAccess::StoredVelocity(rigidbody)));
  bodies.push_back(std::move(made));
  EntryOf(object).body = &body;
  PhysicsAccess::Link(rigidbody, &owner, &body);
  RebuildBody(body);

  // Colliders below that stood alone or moved with a body further up now move with this one.
  std::vector<Collider*> below;
  object.GetComponentsInChildren<Collider>(below);
  for (Collider* collider : below) {
    const ColliderSlot* slot = PhysicsAccess::Slot(*collider);
    if (slot && OwnerOf(*slot->object) != slot->body) Rehome(*collider);
  }
}

void BulletPhysics::Impl::DetachBody(Rigidbody& rigidbody) {
  BodySlot* body = PhysicsAccess::Slot(rigidbody);
  if (!body) return;
  if (!body->kinematic) PhysicsAccess::StoreVelocity(rigidbody, FromBt(body->body->getLinearVelocity()));
  body->leaving = true;
  if (body->body->isInWorld()) dynamics.removeRigidBody(body->body.get());
  GameObject& object = *body->object;
  if (const auto it = objects.find(&object); it != objects.end()) it->second.body = nullptr;
  PhysicsAccess::Link(rigidbody, nullptr, nullptr);
  // Its colliders move with the next body up, or stand still.
  std::vector<ColliderSlot*> mine = body->solids;
  mine.insert(mine.end(), body->triggers.begin(), body->triggers.end());
  for (ColliderSlot* slot : mine) Rehome(*slot->collider);
  DropEntryIfEmpty(object);
  RemoveSlot(bodies, body);
}

// Out of the world, a new compound of its solid colliders, settings, and in again.
void BulletPhysics::Impl::RebuildBody(BodySlot& body) {
  btRigidBody& rb = *body.body;
  const btVector3 linear = rb.getLinearVelocity();
  const btVector3 angular = rb.getAngularVelocity();
  if (rb.isInWorld()) dynamics.removeRigidBody(&rb);
  // Between steps the object's transform is the truth, for dynamic and kinematic bodies alike.
  const btTransform pose = ToBt(body.object->transform().position(), body.object->transform().rotation());
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
  for (const ColliderSlot* slot : body.solids) compound->addChildShape(RelativePose(*slot), slot->shape.get());
  rb.setCollisionShape(compound.get());
  body.compound = std::move(compound);

  body.kinematic = body.rigidbody->isKinematic();
  if (body.kinematic) {
    body.motion = std::make_unique<FollowTransform>(*body.object);
    rb.setMotionState(body.motion.get());
  } else {
    rb.setMotionState(nullptr);
    body.motion.reset();
  }
  Configure(body);
  rb.forceActivationState(DISABLE_DEACTIVATION);
  if (!body.kinematic) {
    rb.setLinearVelocity(linear);
    rb.setAngularVelocity(angular);
  }
  // A kinematic body with no solid collider meets nothing and no ray hits it (its triggers
  // have objects of their own): it stays out of Bullet's world, where its box would move in
  // the broadphase at every step and every ray. The step keeps its velocity (Step).
  if (OutOfWorld(body)) return;
  const int group = body.kinematic ? kGroupKinematic : kGroupDynamic;
  dynamics.addRigidBody(&rb, group, body.solids.empty() ? 0 : FilterMask(group));
}

// Mass, gravity, rotation and continuity, on the body as it stands.
void BulletPhysics::Impl::Configure(BodySlot& body) {
  btRigidBody& rb = *body.body;
  const Rigidbody& settings = *body.rigidbody;
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  if (body.kinematic) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    const float mass = std::max(settings.mass(), kWeightless);
    btVector3 inertia(0, 0, 0);
    if (body.compound->getNumChildShapes() > 0) body.compound->calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
  }
  rb.updateInertiaTensor();
  rb.setAngularFactor(settings.freezeRotation() ? 0.0f : 1.0f);
  if (settings.freezeRotation()) rb.setAngularVelocity(btVector3(0, 0, 0));
  if (!body.kinematic && settings.useGravity()) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(gravity));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  // Bullet sweeps only convex bodies, and ours are compounds: the engine sweeps them itself.
  body.thickness = 0.0f;
  if (settings.continuousCollision() && !body.kinematic && !body.solids.empty()) {
    body.thickness = ShapeThickness(body.solids.front()->collider->shape(), body.solids.front()->scale);
    for (const ColliderSlot* slot : body.solids)
      body.thickness = std::min(body.thickness, ShapeThickness(slot->collider->shape(), slot->scale));
  }
  rb.activate(true);
}

btTransform BulletPhysics::Impl::RelativePose(const ColliderSlot& slot) const {
  const Transform& body = slot.body->object->transform();
  const Quat inverse = glm::inverse(body.rotation());
  const btTransform shape = ShapePose(slot.collider->shape(), slot.object->transform());
  return ToBt(inverse * (FromBt(shape.getOrigin()) - body.position()), inverse * slot.object->transform().rotation());
}

// ---- The step ------------------------------------------------------------------------------

void BulletPhysics::Impl::Step(float seconds) {
  events.Deliver();  // what left since the last step ends first
  FollowMoves();
  PlaceBodyTriggers(false);
  // Bullet takes the motion of the kinematic bodies in its world as their velocity; those
  // kept out of it are given theirs the same way.
  if (!btFuzzyZero(seconds))
    for (const auto& body : bodies)
      if (OutOfWorld(*body)) body->body->saveKinematicState(seconds);
  found.clear();
  events.PrepareWatch(watch);
  NoteSweeps();
  TimedBulletStep(seconds);
  Sweep();
  WriteBack();
  CollectContacts();
  events.Update(found, contacts, watch);
  MarkQuiet();  // before any handler can take a collider away
  events.Deliver();
}

// The watched stays nobody heard: their broadphase pairs carry the mark, and the next steps
// pass them over until a hook is gained or they stop touching. A pair without the mark is
// only reported again, and judged again.
void BulletPhysics::Impl::MarkQuiet() {
  for (const ContactEvents::Quieted& q : events.quieted())
    if (btBroadphasePair* pair = pairCache.findPair(q.a->own->getBroadphaseHandle(), q.b->own->getBroadphaseHandle()))
      pair->m_internalInfo1 = reinterpret_cast<void*>(PairWatch::QuietState(q.quietAt));
}

void BulletPhysics::Impl::TimedBulletStep(float seconds) {
  const auto begin = std::chrono::steady_clock::now();
  dynamics.stepSimulation(seconds, 0, seconds);
  const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  bulletTime.frameSeconds += spent;
  ++bulletTime.frameSteps;
  bulletTime.totalSeconds += spent;
  ++bulletTime.totalSteps;
}

// What code moved since the last look: static colliders follow, dynamic bodies jump there.
void BulletPhysics::Impl::FollowMoves() {
  world.impl().TakeMoved(moved);
  for (GameObject* object : moved) {
    if (object->destroyed()) continue;
    const auto it = objects.find(object);
    if (it != objects.end()) Follow(*object, it->second);
  }
}

void BulletPhysics::Impl::Follow(GameObject& object, ObjectEntry& entry) {
  if (BodySlot* body = entry.body; body && !body->kinematic) {
    const btTransform pose = ToBt(object.transform().position(), object.transform().rotation());
    body->body->setWorldTransform(pose);
    body->body->setInterpolationWorldTransform(pose);
    dynamics.updateSingleAabb(body->body.get());
  }
  // A rehome changes the entry: the loop reads a copy, kept in a buffer that keeps its room.
  std::vector<ColliderSlot*>& list = followed;
  list.assign(entry.colliders.begin(), entry.colliders.end());
  for (ColliderSlot* slot : list) {
    if (OwnerOf(object) != slot->body) {  // moved under another parent
      Rehome(*slot->collider);
      continue;
    }
    if (object.transform().lossyScale() != slot->scale) {
      Reshape(*slot);
      continue;
    }
    if (!slot->body) {
      slot->own->setWorldTransform(ShapePose(slot->collider->shape(), object.transform()));
      dynamics.updateSingleAabb(slot->own.get());
    } else if (!slot->trigger && slot->object != slot->body->object) {
      const auto child = std::find(slot->body->solids.begin(), slot->body->solids.end(), slot);
      slot->body->compound->updateChildTransform(static_cast<int>(child - slot->body->solids.begin()), RelativePose(*slot));
      dynamics.updateSingleAabb(slot->body->body.get());
    }
  }
}

// The triggers of bodies stand where their objects stand when the step begins. Between steps
// (`updateBounds`, for a query) only those whose objects moved since are placed again: the
// step left every box where its collider stands.
void BulletPhysics::Impl::PlaceBodyTriggers(bool updateBounds) {
  for (const auto& body : bodies) {
    for (ColliderSlot* slot : body->triggers) {
      const btTransform pose = ShapePose(slot->collider->shape(), slot->object->transform());
      if (updateBounds && pose == slot->own->getWorldTransform()) continue;
      slot->own->setWorldTransform(pose);
      if (updateBounds) dynamics.updateSingleAabb(slot->own.get());
    }
  }
}

// Kinematic bodies where their objects are now, for a query between steps; those that have
// not moved since the step are where it left them.
void BulletPhysics::Impl::FollowKinematicsNow() {
  for (const auto& body : bodies) {
    if (!body->kinematic || OutOfWorld(*body)) continue;
    btTransform pose;
    body->motion->getWorldTransform(pose);
    if (pose == body->body->getWorldTransform()) continue;
    body->body->setWorldTransform(pose);
    dynamics.updateSingleAabb(body->body.get());
  }
}

void BulletPhysics::Impl::NoteSweeps() {
  swept.clear();
  for (const auto& body : bodies)
    if (body->thickness > 0.0f) swept.push_back({body.get(), body->body->getWorldTransform()});
}

// A body that moved further than its thickness in the step may have passed through a wall:
// a sphere inside it is swept along the way, and at the first wall the body stops there,
// losing the speed that drove it in. The next step's contact takes it from there.
void BulletPhysics::Impl::Sweep() {
  for (const Swept& s : swept) {
    btRigidBody& rb = *s.body->body;
    const btTransform now = rb.getWorldTransform();
    btVector3 low, high;
    s.body->compound->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 centre = 0.5f * (low + high);
    const btVector3 from = s.before * centre;
    const btVector3 to = now * centre;
    if ((to - from).length2() <= s.body->thickness * s.body->thickness) continue;
    const btSphereShape sphere(0.9f * s.body->thickness);
    SweepHit hit(from, to, *s.body);
    dynamics.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), hit);
    if (!hit.hasHit()) continue;
    btTransform stopped = now;
    stopped.setOrigin(s.before.getOrigin().lerp(now.getOrigin(), hit.m_closestHitFraction));
    rb.setWorldTransform(stopped);
    rb.setInterpolationWorldTransform(stopped);
    const btVector3 normal = hit.m_hitNormalWorld.normalized();
    const btScalar into = rb.getLinearVelocity().dot(normal);
    if (into < 0.0f) rb.setLinearVelocity(rb.getLinearVelocity() - normal * into);
    dynamics.updateSingleAabb(&rb);
  }
}

// Dynamic bodies put their objects where the step left them. Those moves are the physics'
// own: they are taken off the list of moves by code at once.
void BulletPhysics::Impl::WriteBack() {
  for (const auto& body : bodies) {
    if (body->kinematic) continue;
    const btTransform& pose = body->body->getWorldTransform();
    Transform& transform = body->object->transform();
    transform.SetPosition(FromBt(pose.getOrigin()));
    if (!body->rigidbody->freezeRotation()) transform.SetRotation(FromBt(pose.getRotation()));
  }
  world.impl().TakeMoved(moved);
  for (GameObject* object : moved)
    if (!object->destroyed()) object->transform().position();  // read, so the next move is heard
}

void BulletPhysics::Impl::CollectContacts() {
  contacts.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    int deepest = 0;
    for (int k = 1; k < points; ++k)
      if (manifold->getContactPoint(k).getDistance() < manifold->getContactPoint(deepest).getDistance()) deepest = k;
    const btManifoldPoint& point = manifold->getContactPoint(deepest);
    ColliderSlot* a = ColliderAt(manifold->getBody0(), point.m_index0);
    ColliderSlot* b = ColliderAt(manifold->getBody1(), point.m_index1);
    if (!a || !b || a == b) continue;
    const Vec3 at = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    contacts.push_back({a, b, at, FromBt(point.m_normalWorldOnB)});
  }
}

// ---- BulletPhysics -------------------------------------------------------------------------

BulletPhysics::BulletPhysics(World& world) : impl_(std::make_unique<Impl>(*this, world)) {}
BulletPhysics::~BulletPhysics() = default;

Vec3 BulletPhysics::gravity() const { return impl_->gravity; }

void BulletPhysics::SetGravity(Vec3 gravity) {
  impl_->gravity = gravity;
  impl_->dynamics.setGravity(ToBt(gravity));
  for (const auto& body : impl_->bodies)
    if (!body->kinematic && body->rigidbody->useGravity()) body->body->setGravity(ToBt(gravity));
}

Collider* BulletPhysics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  if (hit) *hit = RaycastHit{};
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return nullptr;
  impl_->FollowMoves();
  impl_->PlaceBodyTriggers(true);
  impl_->FollowKinematicsNow();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction * (maxDistance / length));
  NearestHit nearest(from, to);
  impl_->dynamics.rayTest(from, to, nearest);
  if (!nearest.hasHit()) return nullptr;
  ColliderSlot* slot = ColliderAt(nearest.m_collisionObject, nearest.child);
  if (!slot) return nullptr;
  if (hit) {
    hit->collider = slot->collider;
    hit->point = FromBt(nearest.m_hitPointWorld);
    hit->normal = FromBt(nearest.m_hitNormalWorld.normalized());
    hit->distance = nearest.m_closestHitFraction * maxDistance;
  }
  return slot->collider;
}

void BulletPhysics::BeginFrame() {
  impl_->bulletTime.frameSeconds = 0.0;
  impl_->bulletTime.frameSteps = 0;
  impl_->events.Deliver();
}
void BulletPhysics::StepPhysics(float seconds) { impl_->Step(seconds); }
// Objects destroyed in this frame are freed once every stage has drawn. When a later stage
// may still run game code (visibility hooks), what it ends is delivered next frame only
// between colliders that are still there.
void BulletPhysics::DeliverLateEvents(bool gameCodeFollows) {
  impl_->events.Deliver();
  if (gameCodeFollows) impl_->events.MarkUnsure();
}
void BulletPhysics::SceneUnloaded() { impl_->events.Drop(); }

std::size_t BulletPhysics::colliderCount() const { return impl_->colliders.size(); }
std::size_t BulletPhysics::bodyCount() const { return impl_->bodies.size(); }
std::size_t BulletPhysics::touchingPairCount() const { return impl_->events.pairCount(); }
btDiscreteDynamicsWorld& BulletPhysics::bulletWorld() { return impl_->dynamics; }
const BulletPhysics::BulletTime& BulletPhysics::bulletTime() const { return impl_->bulletTime; }

void BulletPhysics::StepBulletOnly(float seconds) {
  impl_->found.clear();
  impl_->TimedBulletStep(seconds);
}

void BulletPhysics::AttachCollider(Collider& collider) { impl_->Attach(collider); }
void BulletPhysics::DetachCollider(Collider& collider) { impl_->Detach(collider); }

void BulletPhysics::ReshapeCollider(Collider& collider) {
  if (ColliderSlot* slot = PhysicsAccess::Slot(collider)) impl_->Reshape(*slot);
}

void BulletPhysics::AttachBody(Rigidbody& body) { impl_->AttachBody(body); }
void BulletPhysics::DetachBody(Rigidbody& body) { impl_->DetachBody(body); }

void BulletPhysics::ConfigureBody(Rigidbody& rigidbody) {
  BodySlot* body = PhysicsAccess::Slot(rigidbody);
  if (!body) return;
  if (body->kinematic != rigidbody.isKinematic())
    impl_->RebuildBody(*body);  // its place in Bullet's lists changes with it
  else
    impl_->Configure(*body);
}

Vec3 BulletPhysics::BodyVelocity(const Rigidbody& rigidbody) const {
  const BodySlot* body = PhysicsAccess::Slot(rigidbody);
  return body ? FromBt(body->body->getLinearVelocity()) : PhysicsAccess::StoredVelocity(rigidbody);
}

void BulletPhysics::SetBodyVelocity(Rigidbody& rigidbody, Vec3 velocity) {
  BodySlot* body = PhysicsAccess::Slot(rigidbody);
  if (!body || body->kinematic) return;
  body->body->setLinearVelocity(ToBt(velocity));
  body->body->activate(true);
}

std::unique_ptr<BulletPhysics> CreatePhysics(World& world) { return std::make_unique<BulletPhysics>(world); }

}  // namespace lr
