#pragma once
// Scene objects, their transforms and their components.
//
// An object has a name, a tag, a layer, a transform, children and components. Hiding an
// object (SetActive(false)) hides its whole subtree: its components stop receiving hooks.
// Objects and components are destroyed through World::Destroy; Refs to them then read empty.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/sequence.h"

namespace lr {

class BlobShadow;
class BlockPool;
class Camera;
class Canvas;
class Collider;
class Component;
class GameObject;
class MeshRenderer;
class ModelView;
class RenderSettings;
class World;
struct Services;
struct Time;
class Random;

enum class Space { Self, World };

// A solid contact as the other side's component sees it.
struct Contact {
  GameObject* other = nullptr;        // the object of the other collider
  Collider* otherCollider = nullptr;
  Vec3 point{0.0f};                   // a contact point in world space
  Vec3 normal{0.0f};                  // pointing from the other object towards this one
};

// Position, rotation and scale of an object relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 position() const;                       // world
  void SetPosition(Vec3 world);
  Quat rotation() const;                       // world
  void SetRotation(Quat world);
  Vec3 eulerAngles() const;                    // world, degrees
  void SetEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const;                     // world scale, ignoring skew

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 local);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat local);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);

  Vec3 forward() const;                        // world +z of this object
  Vec3 right() const;
  Vec3 up() const;

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

  Vec3 TransformPoint(Vec3 local) const;       // local point to world
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;   // rotation only
  Mat4 localToWorld() const;

 private:
  friend class GameObject;
  friend class World;
  friend struct DrawnPoseAccess;
  friend class ViewSet;
  void MarkMoved();                            // this transform and the subtree below it
  void UpdateWorld() const;

  GameObject* owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 worldScale_{1.0f};
  mutable Mat4 worldMatrix_{1.0f};   // localToWorld, made when first asked after a move
  mutable bool worldDirty_ = false;
  mutable bool matrixDirty_ = true;
  mutable std::uint32_t worldStamp_ = 0;  // counts the world poses made (ViewSet::WorldStamp)
  // Drawn between physics steps (GameObject::SetInterpolated): the world pose before the
  // last step.
  Vec3 stepFromPosition_{0.0f};
  Quat stepFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool stepFromSet_ = false;
};

// Which hooks a component class overrides, found when it is added, so the host calls
// only what is there. The physics queues a contact or trigger event only when an object it
// goes to has a component with that hook (GameObject::componentHooks).
enum HookBits : std::uint32_t {
  kHookFrame = 1u << 0,
  kHookPhysicsStep = 1u << 1,
  kHookContactBegin = 1u << 2,
  kHookContactStay = 1u << 3,
  kHookContactEnd = 1u << 4,
  kHookTriggerEnter = 1u << 5,
  kHookTriggerStay = 1u << 6,
  kHookTriggerLeave = 1u << 7,
  kHookContactOrTrigger = kHookContactBegin | kHookContactStay | kHookContactEnd | kHookTriggerEnter |
                          kHookTriggerStay | kHookTriggerLeave,
  // Not hooks: the classes the visibility stage reads each frame, so that it finds them, and
  // the objects that hold them, without a type test.
  kIsMeshRenderer = 1u << 8,
  kIsCamera = 1u << 9,
  kIsBlobShadow = 1u << 10,
  kIsRenderSettings = 1u << 11,
  kIsModelView = 1u << 12,  // its model below is drawn into its picture, not by the cameras
  kIsCanvas = 1u << 13,     // the root of an interface tree: the interface hears of its changes
  kReadByView = kIsMeshRenderer | kIsCamera | kIsBlobShadow | kIsRenderSettings,
};

// Where a world's objects and components live: in its pool when the world makes them
// (World::CreateObject, GameObject::AddComponent), on the heap when made anywhere else. Each
// goes back where it came from when it is freed.
struct WorldMemory {
  static void* operator new(std::size_t bytes);
  static void* operator new(std::size_t bytes, BlockPool& pool);
  static void operator delete(void* block) noexcept;
  static void operator delete(void* block, BlockPool& pool) noexcept;  // a constructor threw
};

// Memory of a size from a world's pool (null: the heap), and back.
void* TakeWorldMemory(BlockPool* pool, std::size_t bytes);
void GiveWorldMemory(BlockPool* pool, void* block, std::size_t bytes) noexcept;

// The allocator of an object's lists of components and children: their room comes from the
// world's pool and goes back to it with the object.
template <class T>
struct WorldAllocator {
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  explicit WorldAllocator(BlockPool* from) : pool(from) {}
  template <class U>
  WorldAllocator(const WorldAllocator<U>& other) : pool(other.pool) {}  // NOLINT: rebinding
  T* allocate(std::size_t n) { return static_cast<T*>(TakeWorldMemory(pool, n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { GiveWorldMemory(pool, p, n * sizeof(T)); }
  template <class U>
  bool operator==(const WorldAllocator<U>& other) const {
    return pool == other.pool;
  }
  BlockPool* pool;
};

class Component : public WorldMemory {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Services& services() const;
  Time& time() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return life_ && !life_->alive; }  // its record is made as it joins an object
  std::uint32_t hooks() const { return hooks_; }   // HookBits of its class

  // Timed sequences owned by this component.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  // Calls an operation after a delay of scaled game time (as a sequence of this component).
  SequenceId CallAfter(float seconds, std::function<void()> operation);

  std::shared_ptr<const Lifetime> lifetime() const { return life_; }

  // Hooks, called by the scene host. Override the ones a component needs.
  virtual void OnCreate() {}                     // once, when first active
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}                      // once, before the first frame hook
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDestroy() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactStay(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerLeave(Collider&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnTapped() {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppQuit() {}

 private:
  friend class GameObject;
  friend class World;
  friend struct HostAccess;
  friend class ViewSet;

  GameObject* object_ = nullptr;
  std::shared_ptr<Lifetime> life_;   // from the world's pool, made as it joins an object
  std::uint32_t hooks_ = 0;
  std::uint64_t hookOrder_ = 0;      // when it was created: the order its frame and physics-step hooks run in
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableCalled_ = false;
  bool hooksListed_ = false;         // in the host's lists of frame and physics-step hooks that can run
  bool viewListed_ = false;          // in the world's list of what the visibility stage reads
  std::uint32_t viewListing_ = 0;    // counts the times it left that list
};

template <class T>
constexpr std::uint32_t HooksOf() {
  std::uint32_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) hooks |= kHookPhysicsStep;
  using ContactHook = void (Component::*)(const Contact&);
  using TriggerHook = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::OnContactBegin), ContactHook>) hooks |= kHookContactBegin;
  if constexpr (!std::is_same_v<decltype(&T::OnContactStay), ContactHook>) hooks |= kHookContactStay;
  if constexpr (!std::is_same_v<decltype(&T::OnContactEnd), ContactHook>) hooks |= kHookContactEnd;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) hooks |= kHookTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) hooks |= kHookTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerLeave), TriggerHook>) hooks |= kHookTriggerLeave;
  if constexpr (std::is_same_v<T, MeshRenderer>) hooks |= kIsMeshRenderer;
  if constexpr (std::is_same_v<T, Camera>) hooks |= kIsCamera;
  if constexpr (std::is_same_v<T, BlobShadow>) hooks |= kIsBlobShadow;
  if constexpr (std::is_same_v<T, RenderSettings>) hooks |= kIsRenderSettings;
  if constexpr (std::is_same_v<T, ModelView>) hooks |= kIsModelView;
  if constexpr (std::is_same_v<T, Canvas>) hooks |= kIsCanvas;
  return hooks;
}

class GameObject : public WorldMemory {
 public:
  using ComponentList = std::vector<std::unique_ptr<Component>, WorldAllocator<std::unique_ptr<Component>>>;
  using ChildList = std::vector<std::unique_ptr<GameObject>, WorldAllocator<std::unique_ptr<GameObject>>>;

  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  Services& services() const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // The object tree.
  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;                       // null when out of range
  GameObject* FindChild(std::string_view path) const;       // direct child by name; "a/b" walks down
  GameObject* FindInChildren(std::string_view name) const;  // first descendant by name, depth first
  GameObject* root();                                       // the topmost parent (itself at the top)
  bool IsChildOf(const GameObject& ancestor) const;

  // Shown and hidden.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return !life_->alive; }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(alignof(T) <= 16, "the world's pool gives 16-byte aligned blocks");
    std::unique_ptr<T> component(new (memory()) T(std::forward<Args>(args)...));
    T& added = *component;
    Attach(std::move(component), HooksOf<T>());
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* found = As<T>(c.get()); found && !c->destroyed()) return found;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const {
    if (!includeHidden && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeHidden)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const {
    if (!includeHidden && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* found = As<T>(c.get()); found && !c->destroyed()) out.push_back(found);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeHidden);
  }
  const ComponentList& components() const { return components_; }
  // The hooks (HookBits) of every component ever added to this object, destroyed ones
  // included: a hook not in it has nobody here to hear it.
  std::uint32_t componentHooks() const { return componentHooks_; }
  // The same for this object and every object that is or was below it: a bit not in it is
  // nowhere in the subtree.
  std::uint32_t subtreeHooks() const { return subtreeHooks_; }

  // Event delivery to every enabled component of this object (used by the engine's services).
  void SendContact(void (Component::*hook)(const Contact&), const Contact& contact);
  void SendTrigger(void (Component::*hook)(Collider&), Collider& other);
  void Send(void (Component::*hook)());

  std::shared_ptr<const Lifetime> lifetime() const { return life_; }

  // Drawn between physics steps: the picture shows this object, and its subtree with it, at
  // its pose between the last two physics steps by the leftover fraction of the step, so
  // something moved in steps (a body, a follower of one) glides at any frame rate. Logic,
  // contacts and every read of the transform keep the physics state. A jump of more than a
  // few units between two steps (a teleport) is drawn at once.
  void SetInterpolated(bool interpolated);
  bool interpolated() const { return interpolated_; }
  // Drawn see-through, with everything below it, while it stands between a camera and the
  // object that camera keeps in sight (Camera::subject): a sign, the guard, scenery.
  void SetFadesInFront(bool fades);
  bool fadesInFront() const { return fadesInFront_; }

  // Set by the physics world: moves of this object reach it (static colliders follow code).
  void WatchMoves(bool watch) { watchMoves_ = watch; }
  bool watchesMoves() const { return watchMoves_; }

 private:
  friend class World;
  friend class Transform;
  friend struct HostAccess;
  friend class ViewSet;

  void Attach(std::unique_ptr<Component> component, std::uint32_t hooks);
  BlockPool& memory() const;  // the world's pool, for its components
  void RefreshActive(bool parentActive);
  // The component as a T, or null. A final class has no subclasses: its type alone tells,
  // which costs a fraction of a cast's search through the classes (asked each frame).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  ChildList children_;
  ComponentList components_;
  std::shared_ptr<Lifetime> life_;  // from the world's pool
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::uint32_t componentHooks_ = 0;
  std::uint32_t subtreeHooks_ = 0;
  bool watchMoves_ = false;
  bool interpolated_ = false;
  bool fadesInFront_ = false;
  bool movePending_ = false;
  bool persistent_ = false;
  std::uint64_t placed_ = 0;  // when it was placed under its parent (or among the roots): orders siblings
  // Laid out by the interface (or a canvas's root): a change here (shown, moved, parented,
  // components) tells the interface to lay out again.
  bool inInterface_ = false;
};

// Shows or hides an object; a missing one (a reference left empty in scene data) is skipped.
void Show(GameObject* object, bool shown);

// Asked before every hook the host calls: kept beside the object it reads.
inline bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy() && life_->alive; }

}  // namespace lr
