#pragma once
// The scene host's inner state, shared by the engine's own services (physics reads the
// objects that moved; the console reads counts). Game code never includes this.

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/sequencer.h"
#include "engine/core/view_set.h"
#include "platform/random.h"
#include "platform/ref.h"
#include "platform/world.h"

namespace lr {

// Seconds each part of the frame took, added up over the frames run while a benchmark
// watches (World::Impl::frameTimes set). Watching costs clock reads and nothing else; unset,
// the frame reads no clock.
struct FrameTimes {
  long long frames = 0;
  double starts = 0.0;          // start hooks
  double physicsHooks = 0.0;    // the components' physics-step hooks
  double frameHooks = 0.0;      // the components' frame hooks
  double sequences = 0.0;       // timed sequences resumed after the physics steps and the frame
  double afterFrame = 0.0;      // delayed destroys, compaction, freeing the dead, scene loads
  long long sceneLoads = 0;     // a frame that loads one is no steady frame
  std::vector<double> stages;   // each filled slot's calls in the frame, in slot order
};

// Components with one kind of hook that can run now, in creation order. Switching on or off
// (enable, disable, shown, hidden, destroyed) puts a component in or takes it out; a walk
// finds its place again by creation order when its hooks changed the list.
class HookList {
 public:
  void Add(Component& component);
  void Remove(Component& component);
  // Calls `run` on each listed component created before the walk began, in creation order.
  template <class Run>
  void Walk(std::uint64_t createdBefore, Run run);
  std::size_t size() const { return list_.size(); }

 private:
  std::vector<Component*>::iterator After(std::uint64_t order);
  std::vector<Component*> list_;
  std::uint64_t changes_ = 0;
};

// The host's access to the private state of objects and components.
struct HostAccess {
  static void Create(World::Impl& host, Component& component);
  static void Enable(World::Impl& host, Component& component);
  static void Disable(Component& component);
  static void QueueStart(World::Impl& host, Component& component);
  static void Kill(World::Impl& host, Component& component);
  static void ListHooks(World::Impl& host, Component& component, bool listed);
  static World::Impl* HostOf(const Component& component);  // null before it is on an object
  static std::uint64_t HookOrder(const Component& component) { return component.hookOrder_; }
  // The interface's layout: objects it has laid out, and the changes to them it must hear of.
  static bool InInterface(const GameObject& object) { return object.inInterface_; }
  static void SetInInterface(GameObject& object) { object.inInterface_ = true; }
};

struct World::Impl {
  Impl(World& owner, Services& services);

  World& world;
  Services& services;
  Time time;
  std::unique_ptr<Random> ownRandom;  // when the program gives none
  Random* random;
  SequenceFramePool sequenceFrames;  // before the sequencer: its frames go back here
  Sequencer sequencer{time};

  // The memory of the objects and components made in play and of their lists (before the
  // lists that own them: it goes after them), and their lifetime records, shared with the
  // Refs, which may outlive the world (world_memory.cpp).
  BlockPool blocks;
  std::shared_ptr<BlockPool> lifetimes = std::make_shared<BlockPool>();
  std::shared_ptr<Lifetime> NewLifetime();

  GameObject::ChildList roots{WorldAllocator<std::unique_ptr<GameObject>>(&blocks)};  // scene order
  std::vector<std::unique_ptr<GameObject>> graveyard;  // destroyed, freed after the frame
  std::vector<std::unique_ptr<Component>> deadComponents;
  std::size_t objectCount = 0;
  std::uint64_t placements = 0;  // objects placed in the tree so far: each one's GameObject::placed_

  // What the visibility stage reads, live and in scene order.
  ViewSet viewSet;

  // The components whose frame or physics-step hook can run (enabled, on a shown object), in
  // creation order: a frame walks these, not every component that has the hook.
  HookList frameHooks;
  HookList physicsHooks;
  std::uint64_t hookOrders = 0;  // components created so far: each one's Component::hookOrder_
  std::vector<Component*> startQueue;
  std::vector<Component*> startsRunning;

  // While a scene or template is built, creation hooks wait for the whole build.
  int buildDepth = 0;
  std::vector<Component*> pendingCreate;

  // Work lists of the builds and destroys under way (hooks may build and destroy inside
  // them), kept with their room: building or destroying an object in play allocates none.
  std::vector<std::vector<Component*>> spareComponentLists;
  std::vector<std::vector<GameObject*>> spareObjectLists;
  template <class T>
  static std::vector<T*> TakeList(std::vector<std::vector<T*>>& spares) {
    if (spares.empty()) return {};
    std::vector<T*> list = std::move(spares.back());
    spares.pop_back();
    return list;
  }
  template <class T>
  static void GiveList(std::vector<std::vector<T*>>& spares, std::vector<T*>&& list) {
    list.clear();
    spares.push_back(std::move(list));
  }

  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys;

  std::vector<std::unique_ptr<ObjectTemplate>> templates;

  struct SceneEntry {
    std::string name;
    SceneBuilder build;
  };
  std::vector<SceneEntry> scenes;
  int currentScene = -1;
  int requestedScene = -1;
  std::shared_ptr<SceneLoad> backgroundLoad;
  int backgroundScene = -1;
  bool quitRequested = false;  // packed beside the int above
  std::function<bool(AppEvent)> appEventGate;  // SetAppEventGate

  std::array<FrameStage*, kStageSlotCount> slots{};  // by StageSlot
  std::vector<FrameStage*> stages;                    // the filled slots, in slot order
  FrameStage* lateEventsStage = nullptr;              // the Physics slot's
  std::size_t lateEventsIndex = 0;                    // its place in `stages`
  bool gameCodeAfterLateEvents = false;               // a slot after Physics is filled
  double physicsAccumulator = 0.0;
  FrameTimes* frameTimes = nullptr;  // set by a benchmark that times the frame's parts

  // Objects drawn between physics steps (GameObject::SetInterpolated).
  std::vector<GameObject*> interpolated;

  // Objects watched by the physics world whose transform changed since it last looked.
  std::vector<GameObject*> moved;
  // Times an object gained a contact or trigger hook it had none of: the physics, which
  // leaves out the events nobody would hear, then looks again at those still to come.
  std::uint64_t eventHookAdds = 0;
  // Raised by every change that can move or change what the interface lays out: an object it
  // laid out shown or hidden, moved, parented, given or rid of a component or destroyed, and
  // a widget's, canvas's or scroll view's setter. The interface lays out again only when it
  // moved on since the last layout.
  std::uint64_t interfaceVersion = 0;
  void InterfaceChanged() { ++interfaceVersion; }

  // ---- operations ----
  void Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
  void BeginBuild() { ++buildDepth; }
  void EndBuild();
  void Attached(Component& component);
  void RunStarts();
  void RunFrameHooks();
  void RunPhysicsHooks();
  void Kill(GameObject& object);
  void DisableTree(GameObject& object);
  void ProcessDelayedDestroys();
  void FreeDead();
  void LoadScene(int index);
  void NoteMoved(GameObject& object);
  // Before each physics step: the interpolated objects' poses the step starts from.
  void NoteStepStart();
  // Hands the physics world the watched objects that moved since it last asked.
  void TakeMoved(std::vector<GameObject*>& out);
};

template <class Run>
void HookList::Walk(std::uint64_t createdBefore, Run run) {
  for (std::size_t i = 0; i < list_.size();) {
    Component* c = list_[i];
    const std::uint64_t order = HostAccess::HookOrder(*c);
    if (order > createdBefore) return;  // created during this walk: from the next one on
    const std::uint64_t changes = changes_;
    run(*c);
    i = changes == changes_ ? i + 1 : static_cast<std::size_t>(After(order) - list_.begin());
  }
}

}  // namespace lr
