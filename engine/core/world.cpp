/*
 * Carries a world's objects and components from creation to destruction, loads its scenes and runs
 * the frame that calls their hooks. A component goes through HostAccess from Create and Enable to
 * a queued start, then Disable and Kill, with flags on it that keep a step from being repeated. A
 * kill ends the lifetime at once, while the memory waits in graveyard or deadComponents for
 * FreeDead, so lists still holding the pointer can test it. RunFrame sets the order: starts,
 * physics steps, frame hooks, sequences, delayed destroys, animation, late events, drawing,
 * freeing, and last the scene changes asked for meanwhile.
 */
#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/world_impl.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"

namespace lr {

// ---- Hooks of one component --------------------------------------------------------------

World::Impl* HostAccess::HostOf(const Component& c) { return c.object_ ? &c.object_->world().impl() : nullptr; }

// ---- The lists of hooks that can run ---------------------------------------------------------

std::vector<Component*>::iterator HookList::After(std::uint64_t order) {
  // The list is sorted by hook order, so this is the place just past the component with that
  // order, if it is listed; Remove therefore looks one step back.
  return std::upper_bound(list_.begin(), list_.end(), order,
                          [](std::uint64_t o, const Component* c) { return o < HostAccess::HookOrder(*c); });
}

void HookList::Add(Component& c) {
  const std::uint64_t order = HostAccess::HookOrder(c);
  // A component just created has the highest order and goes to the end without a search. One
  // switched on again returns to its old place: order 5 among 3, 7 and 9 lands before 7.
  list_.insert(list_.empty() || HostAccess::HookOrder(*list_.back()) < order ? list_.end() : After(order), &c);
  ++changes_;
}

void HookList::Remove(Component& c) {
  const auto at = After(HostAccess::HookOrder(c));
  if (at == list_.begin() || *(at - 1) != &c) return;
  list_.erase(at - 1);
  ++changes_;
}

// A component's frame and physics-step hooks can run from its enable to its disable (or its
// end): only then is it in the lists the frame walks.
void HostAccess::ListHooks(World::Impl& host, Component& c, bool listed) {
  // Makes a repeated call harmless, which Kill relies on when it unlists a component that Disable
  // has usually unlisted already.
  if (c.hooksListed_ == listed) return;
  c.hooksListed_ = listed;
  if (c.hooks_ & kHookFrame) listed ? host.frameHooks.Add(c) : host.frameHooks.Remove(c);
  if (c.hooks_ & kHookPhysicsStep) listed ? host.physicsHooks.Add(c) : host.physicsHooks.Remove(c);
}

void HostAccess::Create(World::Impl& host, Component& c) {
  if (c.created_ || c.destroyed()) return;
  c.created_ = true;
  // The order is given before OnCreate runs, so components which that hook creates come later in
  // the walks than this one.
  c.hookOrder_ = ++host.hookOrders;
  c.OnCreate();
  // Tested after OnCreate, since the hook may have switched the component off or hidden its
  // object.
  if (c.enabled_ && c.object_->activeInHierarchy()) Enable(host, c);
}

void HostAccess::Enable(World::Impl& host, Component& c) {
  if (c.enableCalled_ || c.destroyed()) return;
  // The flag and the listing come before the hook: if OnEnable switches the component off again,
  // Disable finds both to undo.
  c.enableCalled_ = true;
  ListHooks(host, c, true);
  c.OnEnable();
  QueueStart(host, c);
}

void HostAccess::Disable(Component& c) {
  // Pairs each OnDisable with an earlier OnEnable; a component that was never enabled gets
  // neither.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  if (World::Impl* host = HostOf(c)) ListHooks(*host, c, false);
  c.OnDisable();
}

void HostAccess::QueueStart(World::Impl& host, Component& c) {
  // A component starts once in its life, so enabling it again after its start queues nothing.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  host.startQueue.push_back(&c);
}

void HostAccess::Kill(World::Impl& host, Component& c) {
  if (c.destroyed()) return;
  if (c.object_ && c.object_->inInterface_) host.InterfaceChanged();
  Disable(c);
  // A component whose object was never shown may not have been created; it then gets no destroy
  // hook either.
  if (c.created_) c.OnDestroy();
  host.viewSet.NoteDeath(c);
  // With this model view gone, the components below it may belong in the view list again. The
  // notes are judged at the next read, when this one is already dead.
  if (c.hooks_ & kIsModelView) host.viewSet.NoteTree(*c.object_);
  host.sequencer.StopOwnedBy(&c);
  ListHooks(host, c, false);  // also when its destroy hook switched it on again
  if (c.startQueued_) {
    // The queue holds bare pointers, so the component must leave it before its memory can go.
    std::erase(host.startQueue, &c);
    c.startQueued_ = false;
  }
  // Set last, so the hooks above still run on a living component; from here the guard at the top
  // turns further kills away.
  c.life_->alive = false;
}

// ---- The host ----------------------------------------------------------------------------

World::Impl::Impl(World& owner, Services& s) : world(owner), services(s) {
  // Without a random service the world makes its own with a fixed seed, so its numbers repeat from
  // run to run.
  if (!services.random) ownRandom = std::make_unique<Random>(1);
  random = services.random ? services.random : ownRandom.get();
}

void World::Impl::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
  if (object->inInterface_ || (parent && parent->inInterface_)) InterfaceChanged();
  object->parent_ = parent;
  // Rises with each placement, so siblings compare by it in the order they came;
  // ViewSet::InSceneOrder depends on that.
  object->placed_ = ++placements;
  const std::uint32_t below = object->subtreeHooks_;
  // An object's subtreeHooks_ covers everything below it, so the climb can stop at the first
  // ancestor that has all these bits: those above have them too. Bits 101 under a parent with 100
  // make it 101; a grandparent with 111 ends the loop.
  for (GameObject* p = parent; p && (p->subtreeHooks_ & below) != below; p = p->parent_) p->subtreeHooks_ |= below;
  (parent ? parent->children_ : roots).push_back(std::move(object));
}

void World::Impl::Attached(Component& c) {
  viewSet.Note(c);
  if (c.hooks_ & kIsModelView) viewSet.NoteTree(*c.object_);  // what is below now draws into its picture
  // Inside a build the component only waits in line for EndBuild. Outside one it is created at
  // once, unless its object is hidden.
  if (buildDepth > 0)
    pendingCreate.push_back(&c);
  else if (c.object_->activeInHierarchy())
    HostAccess::Create(*this, c);
}

// A build (scene or template) creates every component first, then enables them all, so
// creation hooks can find the whole build in place.
void World::Impl::EndBuild() {
  // Builds nest, as when a scene's build instantiates a template: only the outermost end runs the
  // hooks, for the components of all of them.
  if (--buildDepth > 0) return;
  std::vector<Component*> built = TakeList(spareComponentLists);
  // The waiting components move to a local list because an OnCreate below may run a build of its
  // own, which fills and empties pendingCreate again.
  built.swap(pendingCreate);
  std::vector<Component*> created = TakeList(spareComponentLists);
  for (Component* c : built) {
    // An earlier hook in this loop may have destroyed, created or hidden a later component, so
    // each is tested when its turn comes.
    if (c->destroyed() || c->created_ || !c->object_->activeInHierarchy()) continue;
    c->created_ = true;
    c->hookOrder_ = ++hookOrders;
    c->OnCreate();
    created.push_back(c);
  }
  // Tested again, since a later component's OnCreate may have switched this one off or hidden its
  // object.
  for (Component* c : created)
    if (c->enabled_ && c->object_->activeInHierarchy()) HostAccess::Enable(*this, *c);
  GiveList(spareComponentLists, std::move(built));
  GiveList(spareComponentLists, std::move(created));
}

void World::Impl::RunStarts() {
  // The limit keeps starts that go on queueing starts from holding up the frame; what is left
  // after 16 rounds waits for the next call.
  for (int rounds = 0; !startQueue.empty() && rounds < 16; ++rounds) {  // starts may queue starts
    // After the swap, starts queued by the hooks gather in the other list and run in the next
    // round, while this one keeps its length.
    startsRunning.swap(startQueue);
    for (std::size_t i = 0; i < startsRunning.size(); ++i) {
      Component* c = startsRunning[i];
      if (!c) continue;
      // Cleared even if the start is then passed over: a component switched off meanwhile is
      // queued again by its next Enable.
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      // Set before the hook, so an OnStart that switches its component off and on does not queue a
      // second start.
      c->started_ = true;
      c->OnStart();
    }
    startsRunning.clear();
  }
}

// Components created by a hook during the walk get theirs from the next one on.
void World::Impl::RunFrameHooks() {
  frameHooks.Walk(hookOrders, [](Component& c) {
    // A component enabled since the last RunStarts is listed but not started; its frame hook waits
    // until OnStart has run.
    if (c.started_ && c.isActiveAndEnabled()) c.OnFrame();
  });
}

void World::Impl::RunPhysicsHooks() {
  physicsHooks.Walk(hookOrders, [](Component& c) {
    if (c.started_ && c.isActiveAndEnabled()) c.OnPhysicsStep();
  });
}

void World::Impl::DisableTree(GameObject& object) {
  // In a hidden subtree there is nothing to disable, so the walk goes no deeper.
  if (!object.activeInHierarchy_) return;
  for (auto& c : object.components_) HostAccess::Disable(*c);
  for (auto& child : object.children_) DisableTree(*child);
}

void World::Impl::Kill(GameObject& object) {
  if (object.destroyed()) return;
  if (object.inInterface_ || (object.parent_ && object.parent_->inInterface_)) InterfaceChanged();
  // The whole subtree is disabled before any of it is destroyed, so every OnDisable here can still
  // reach living parents and children.
  DisableTree(object);
  // Kills the subtree; the object leaves the tree at once and its memory goes after the frame.
  std::vector<GameObject*> stack = TakeList(spareObjectLists);
  stack.push_back(&object);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A destroy hook may already have killed an object that was waiting on the stack.
    if (o->destroyed()) continue;
    // Goes by index and reads the size each time, because a destroy hook may add a component and
    // make the list move.
    for (std::size_t i = 0; i < o->components_.size(); ++i) HostAccess::Kill(*this, *o->components_[i]);
    o->life_->alive = false;
    --objectCount;
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  GiveList(spareObjectLists, std::move(stack));
  // Looked up only after the hooks have run, since they can change the list of siblings.
  auto& siblings = object.parent_ ? object.parent_->children_ : roots;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != siblings.end()) {
    // Only the top object moves here: it owns its children, so the whole subtree stays in memory
    // until FreeDead.
    graveyard.push_back(std::move(*it));
    siblings.erase(it);
  }
}

void World::Impl::ProcessDelayedDestroys() {
  if (delayedDestroys.empty()) return;
  for (std::size_t i = 0; i < delayedDestroys.size(); ++i) {
    // Measured in scaled time: a delay of 2.5 asked for at time 10 ends in the first frame whose
    // time reaches 12.5, and does not run down while timeScale is 0.
    if (time.time < delayedDestroys[i].at) continue;
    if (GameObject* o = delayedDestroys[i].object.get()) Kill(*o);
    // Cleared rather than erased, so positions hold during the loop. Kill's hooks may add delayed
    // destroys, so the entry is reached by index again, not through a kept reference.
    delayedDestroys[i].object = nullptr;
  }
  std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });
}

void World::Impl::FreeDead() {
  if (graveyard.empty() && deadComponents.empty()) return;
  // Both lists hold bare pointers and must lose the dead objects before the memory goes.
  std::erase_if(moved, [](GameObject* o) { return o->destroyed(); });
  std::erase_if(interpolated, [](GameObject* o) { return o->destroyed(); });
  graveyard.clear();
  deadComponents.clear();
}

void World::Impl::NoteMoved(GameObject& object) {
  // An object is listed once however often it moves, until TakeMoved clears the flag.
  if (object.movePending_) return;
  object.movePending_ = true;
  moved.push_back(&object);
}

void World::Impl::TakeMoved(std::vector<GameObject*>& out) {
  out.clear();
  // The caller's old buffer becomes the new list, so the two trade their capacity back and forth
  // without fresh allocations.
  out.swap(moved);
  for (GameObject* o : out) o->movePending_ = false;
}

void World::Impl::LoadScene(int index) {
  // Gathered first, because Kill takes each object out of the roots being walked.
  std::vector<GameObject*> leaving;
  for (auto& root : roots)
    if (!root->persistent_) leaving.push_back(root.get());
  for (GameObject* o : leaving) Kill(*o);
  // Stages hear of the unload while the killed objects are still in memory, so they can let go of
  // pointers before FreeDead.
  for (FrameStage* stage : stages) stage->SceneUnloaded();
  FreeDead();
  // Set before the build, so sceneName() and sceneIndex() already give the new scene to its build
  // code and hooks. The index is used unchecked: callers must pass a valid one.
  currentScene = index;
  if (frameTimes) ++frameTimes->sceneLoads;
  BeginBuild();
  scenes[static_cast<std::size_t>(index)].build(world);
  EndBuild();
}

// ---- World -------------------------------------------------------------------------------

World::World(Services& services) : impl_(std::make_unique<Impl>(*this, services)) {
  services.world = this;
  services.time = &impl_->time;
  if (!services.random) services.random = impl_->random;
}

World::~World() {
  // Copied first, since Kill shortens the roots. Objects kept across loads end here too.
  std::vector<GameObject*> all;
  for (auto& root : impl_->roots) all.push_back(root.get());
  for (GameObject* o : all) impl_->Kill(*o);
  impl_->FreeDead();
  // Another world made on the same services may have put itself there since; its entry is left
  // alone.
  if (impl_->services.world == this) impl_->services.world = nullptr;
}

Services& World::services() const { return impl_->services; }
Time& World::time() { return impl_->time; }
const Time& World::time() const { return impl_->time; }
Random& World::random() const { return *impl_->random; }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new (impl_->blocks) GameObject(*this, std::move(name)));
  GameObject& created = *object;
  // A child of a hidden parent begins hidden, so components attached to it are not created yet.
  created.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  impl_->Adopt(std::move(object), parent);
  ++impl_->objectCount;
  // Under a parent the world pose follows from the parent's, so it has to be worked out at the
  // next read.
  if (parent) created.transform_.MarkMoved();
  return created;
}

GameObject* World::Instantiate(const ObjectTemplate* from, Vec3 position, Quat rotation, GameObject* parent) {
  if (!from) return nullptr;
  // The build holds the hooks back until the pose is set, so OnCreate and OnEnable find the object
  // in its place. Position and rotation are world values and replace what the template's build
  // gave the root.
  impl_->BeginBuild();
  GameObject& root = CreateObject(from->name, parent);
  from->build(root);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  impl_->EndBuild();
  // A creation or enable hook may have destroyed the new object.
  return root.destroyed() ? nullptr : &root;
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroyed()) return;
  if (delaySeconds > 0.0f)
    impl_->delayedDestroys.push_back({Ref<GameObject>(object), impl_->time.time + delaySeconds});
  else
    impl_->Kill(*object);
}

// The component is dead on return, but its memory stays until FreeDead, so a hook may destroy its
// own component. The list is searched after Kill because the hooks can change it.
void World::Destroy(Component* component) {
  if (!component || component->destroyed()) return;
  HostAccess::Kill(*impl_, *component);
  auto& list = component->object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  if (it != list.end()) {
    impl_->deadComponents.push_back(std::move(*it));
    list.erase(it);
  }
}

// Visits objects depth first in scene order, hidden subtrees skipped unless asked for;
// stops when the visitor returns true.
template <class Visitor>
static bool Walk(GameObject& o, bool includeHidden, Visitor& visit) {
  // An object under a hidden one counts as hidden too, so leaving here skips nothing that could be
  // shown.
  if (o.destroyed() || (!includeHidden && !o.activeInHierarchy())) return false;
  if (visit(o)) return true;
  for (int i = 0; i < o.childCount(); ++i)
    if (Walk(*o.child(i), includeHidden, visit)) return true;
  return false;
}

template <class Visitor>
static bool WalkAll(const GameObject::ChildList& roots, bool includeHidden, Visitor visit) {
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (Walk(*roots[i], includeHidden, visit)) return true;
  return false;
}

static GameObject* FindIn(const GameObject::ChildList& roots, std::string_view name,
                          bool includeHidden) {
  GameObject* found = nullptr;
  WalkAll(roots, includeHidden, [&](GameObject& o) {
    // With several objects of one name, the first in scene order is found.
    if (o.name() != name) return false;
    found = &o;
    return true;
  });
  return found;
}

GameObject* World::Find(std::string_view name) const { return FindIn(impl_->roots, name, false); }
GameObject* World::FindIncludingHidden(std::string_view name) const { return FindIn(impl_->roots, name, true); }

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  WalkAll(impl_->roots, false, [&](GameObject& o) {
    if (!o.CompareTag(tag)) return false;
    found = &o;
    return true;
  });
  return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  WalkAll(impl_->roots, false, [&](GameObject& o) {
    // Returning false keeps the walk going through the whole scene.
    if (o.CompareTag(tag)) found.push_back(&o);
    return false;
  });
  return found;
}

// While destroy hooks run, a root can be dead and still in the list; such roots are left out here,
// though rootCount() counts them.
std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> list;
  list.reserve(impl_->roots.size());
  for (const auto& root : impl_->roots)
    if (!root->destroyed()) list.push_back(root.get());
  return list;
}

std::size_t World::rootCount() const { return impl_->roots.size(); }

// The index must be below rootCount(). A dead root still in the list gives null, so callers have
// to test the result.
GameObject* World::rootAt(std::size_t i) const {
  GameObject* root = impl_->roots[i].get();
  return root->destroyed() ? nullptr : root;
}

// LoadScene looks at the flag on roots only, so the whole tree that holds the object is kept.
void World::KeepAcrossLoads(GameObject& object) { object.root()->persistent_ = true; }
std::size_t World::objectCount() const { return impl_->objectCount; }

const ObjectTemplate* World::RegisterTemplate(std::string name, std::function<void(GameObject&)> build) {
  // Re-registering (a scene built again) keeps the template's address for those holding it.
  for (auto& t : impl_->templates) {
    if (t->name == name) {
      t->build = std::move(build);
      return t.get();
    }
  }
  // Each template has its own allocation, so its address stays the same when the list grows.
  impl_->templates.push_back(std::make_unique<ObjectTemplate>(ObjectTemplate{std::move(name), std::move(build)}));
  return impl_->templates.back().get();
}

const ObjectTemplate* World::FindTemplate(std::string_view name) const {
  for (const auto& t : impl_->templates)
    if (t->name == name) return t.get();
  return nullptr;
}

void World::RegisterScene(std::string name, SceneBuilder build) {
  impl_->scenes.push_back({std::move(name), std::move(build)});
}

int World::SceneIndexOf(std::string_view name) const {
  // Positions follow the order of registration; of two scenes with one name, the first is found.
  for (std::size_t i = 0; i < impl_->scenes.size(); ++i)
    if (impl_->scenes[i].name == name) return static_cast<int>(i);
  return -1;
}

// An unknown name becomes position -1, which the overload below refuses with a warning.
bool World::LoadScene(std::string_view name) { return LoadScene(SceneIndexOf(name)); }

bool World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    LogWarning("no scene at build position " + std::to_string(buildIndex));
    return false;
  }
  // Only noted: the load runs at the end of RunFrame, so the calling hook's objects live on until
  // then. A later request in the same frame replaces this one.
  impl_->requestedScene = buildIndex;
  return true;
}

std::shared_ptr<const SceneLoad> World::LoadSceneInBackground(std::string_view name) {
  const int index = SceneIndexOf(name);
  auto load = std::make_shared<SceneLoad>();
  if (index < 0) {
    LogWarning("no scene named " + std::string(name));
    // Nothing advances this load, so a caller waiting on it must not count on its ending.
    return load;
  }
  // One background load is held at a time: a second call takes the place of the first, whose
  // handle then stops advancing.
  impl_->backgroundLoad = load;
  impl_->backgroundScene = index;
  return load;
}

void World::ReloadScene() {
  if (impl_->currentScene >= 0) impl_->requestedScene = impl_->currentScene;
}

const std::string& World::sceneName() const {
  // Gives the returned reference something lasting to refer to when no scene is loaded.
  static const std::string none;
  return impl_->currentScene >= 0 ? impl_->scenes[static_cast<std::size_t>(impl_->currentScene)].name : none;
}

int World::sceneIndex() const { return impl_->currentScene; }
int World::sceneCount() const { return static_cast<int>(impl_->scenes.size()); }

void World::LoadNow(std::string_view name) {
  const int index = SceneIndexOf(name);
  if (index < 0) {
    LogError("no scene named " + std::string(name));
    return;
  }
  LoadNow(index);
}

void World::LoadNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    LogError("no scene at build position " + std::to_string(buildIndex));
    return;
  }
  // Runs at once, unlike LoadScene: on return the old scene's objects are freed, so the caller
  // must hold no pointers to them.
  impl_->LoadScene(buildIndex);
}

// Components collected first: a hook may change the tree it is reached through.
template <class Call>
static void SendToAll(World::Impl& host, Call call) {
  std::vector<Component*> targets;
  WalkAll(host.roots, false, [&](GameObject& o) {
    for (const auto& c : o.components()) targets.push_back(c.get());
    return false;
  });
  // Tested at delivery, since an earlier component's hook may have switched this one off.
  for (Component* c : targets)
    if (c->isActiveAndEnabled()) call(*c);
}

void World::SendAppFocus(bool focused) { SendAppEvent(focused ? AppEvent::Focus : AppEvent::Blur); }
void World::SendAppPause(bool paused) { SendAppEvent(paused ? AppEvent::Pause : AppEvent::Resume); }
void World::SendAppQuit() { SendAppEvent(AppEvent::Quit); }
void World::SendAppEvent(AppEvent event) {
  // With no gate set, events go straight through. A gate that returns false stops the event here;
  // DeliverAppEvent does not ask it.
  if (impl_->appEventGate && !impl_->appEventGate(event)) return;
  DeliverAppEvent(event);
}
void World::SetAppEventGate(std::function<bool(AppEvent)> gate) { impl_->appEventGate = std::move(gate); }
// After the components' own saves at a pause or quit, the store retries what the disk
// refused before: the app may not come back from a pause.
void World::DeliverAppEvent(AppEvent event) {
  switch (event) {
    case AppEvent::Focus:
    case AppEvent::Blur:
      SendToAll(*impl_, [&](Component& c) { c.OnAppFocus(event == AppEvent::Focus); });
      return;
    case AppEvent::Pause:
    case AppEvent::Resume:
      SendToAll(*impl_, [&](Component& c) { c.OnAppPause(event == AppEvent::Pause); });
      if (event == AppEvent::Pause && impl_->services.store) impl_->services.store->Flush();
      return;
    case AppEvent::Quit:
      SendToAll(*impl_, [](Component& c) { c.OnAppQuit(); });
      if (impl_->services.store) impl_->services.store->Flush();
      return;
  }
}
void World::Quit() { impl_->quitRequested = true; }
bool World::quitRequested() const { return impl_->quitRequested; }

void World::SetStage(StageSlot slot, FrameStage* stage) {
  Impl& host = *impl_;
  host.slots[static_cast<std::size_t>(slot)] = stage;
  // Made again in slot order with the empty slots left out, so a null stage simply drops out of
  // the frame.
  host.stages.clear();
  for (FrameStage* filled : host.slots)
    if (filled) host.stages.push_back(filled);
  const auto physics = static_cast<std::size_t>(StageSlot::Physics);
  host.lateEventsStage = host.slots[physics];
  host.lateEventsIndex = 0;
  // The physics stage's place among the filled stages, for timing: with two slots filled before
  // it, it is 2.
  for (std::size_t i = 0; i < physics; ++i) host.lateEventsIndex += host.slots[i] != nullptr;
  host.gameCodeAfterLateEvents = false;
  // True if any slot after Physics is filled; the physics stage is told so when it delivers the
  // late events.
  for (std::size_t i = physics + 1; i < kStageSlotCount; ++i) host.gameCodeAfterLateEvents |= host.slots[i] != nullptr;
}

FrameStage* World::stage(StageSlot slot) const { return impl_->slots[static_cast<std::size_t>(slot)]; }
std::size_t World::liveSequenceCount() const { return impl_->sequencer.liveCount(); }

namespace {

// The frame's parts, timed for a watching benchmark: each call adds the seconds since the
// previous one to a part's total. With nobody watching it reads no clock.
class FrameLaps {
 public:
  FrameLaps(FrameTimes* times, std::size_t stageCount) : times_(times) {
    if (!times_) return;
    // Only grows, so the totals gathered over earlier frames stay.
    if (times_->stages.size() < stageCount) times_->stages.resize(stageCount);
    last_ = std::chrono::steady_clock::now();
  }
  void Add(double FrameTimes::*part) {
    if (times_) Add(times_->*part);
  }
  void AddStage(std::size_t index) {
    // The bound covers a stage list that grew after this frame's timing began.
    if (times_ && index < times_->stages.size()) Add(times_->stages[index]);
  }
  void EndFrame() {
    if (times_) ++times_->frames;
  }

 private:
  void Add(double& total) {
    const auto now = std::chrono::steady_clock::now();
    total += std::chrono::duration<double>(now - last_).count();
    // Each lap begins where the last one ended, so no time is counted twice or lost between parts.
    last_ = now;
  }
  FrameTimes* times_;
  std::chrono::steady_clock::time_point last_;
};

// Every filled slot in slot order.
template <class Call>
void RunStages(const std::vector<FrameStage*>& stages, FrameLaps& laps, Call call) {
  for (std::size_t i = 0; i < stages.size(); ++i) {
    call(*stages[i]);
    laps.AddStage(i);
  }
}

}  // namespace

// The frame. The order is the design: see world.h.
void World::RunFrame(float realSeconds) {
  Impl& host = *impl_;
  Time& t = host.time;
  FrameLaps laps(host.frameTimes, host.stages.size());
  // A negative time scale counts as zero: game time can stand still but not run backwards.
  const float scaled = realSeconds * std::max(0.0f, t.timeScale);
  ++t.frameCount;
  t.unscaledDeltaTime = realSeconds;
  t.unscaledTime += realSeconds;
  t.deltaTime = scaled;
  t.time += scaled;

  // 1. Input and app events.
  RunStages(host.stages, laps, [](FrameStage& stage) { stage.BeginFrame(); });
  // Components enabled since the last starts get OnStart here, ahead of this frame's physics and
  // frame hooks.
  host.RunStarts();
  laps.Add(&FrameTimes::starts);

  // 2. Physics steps from scaled time.
  host.physicsAccumulator += scaled;
  int steps = 0;
  // Whole steps are taken and the rest is kept: with a step of 0.02, an accumulator of 0.05 gives
  // two steps, if the cap allows, and leaves 0.01. StepFraction turns that rest into the drawn
  // pose.
  while (host.physicsAccumulator >= t.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
    t.inPhysicsStep = true;
    // Hooks, stages and sequences inside the step read the step's length as deltaTime; the frame's
    // own value is put back below.
    t.deltaTime = t.fixedDeltaTime;
    // Must come before the physics hooks, which may move objects: drawn poses blend from where the
    // step began.
    host.NoteStepStart();
    host.RunPhysicsHooks();
    laps.Add(&FrameTimes::physicsHooks);
    RunStages(host.stages, laps, [&](FrameStage& stage) { stage.StepPhysics(t.fixedDeltaTime); });
    ++t.physicsStepCount;
    host.sequencer.ResumeAfterPhysicsStep();
    laps.Add(&FrameTimes::sequences);
    t.inPhysicsStep = false;
    t.deltaTime = scaled;
    host.physicsAccumulator -= t.fixedDeltaTime;
    ++steps;
    host.RunStarts();
    laps.Add(&FrameTimes::starts);
  }
  // Reached only when the cap ended the loop. The whole rest goes, so the next frame does not
  // begin with steps to catch up on.
  if (host.physicsAccumulator >= t.fixedDeltaTime) host.physicsAccumulator = 0.0;  // a hitch is dropped

  // 3. Frame hooks, then sequences.
  host.RunFrameHooks();
  laps.Add(&FrameTimes::frameHooks);
  host.sequencer.ResumeAfterFrame();
  laps.Add(&FrameTimes::sequences);
  // Before animation and drawing, so an object whose delay has run out is not shown in this frame.
  host.ProcessDelayedDestroys();
  laps.Add(&FrameTimes::afterFrame);

  // 4. Animation; 5. the late events; 6. drawing.
  RunStages(host.stages, laps, [&](FrameStage& stage) { stage.Animate(scaled, realSeconds); });
  if (host.lateEventsStage) {
    host.lateEventsStage->DeliverLateEvents(host.gameCodeAfterLateEvents);
    laps.AddStage(host.lateEventsIndex);
  }
  RunStages(host.stages, laps, [](FrameStage& stage) { stage.Draw(); });

  // Then what the frame left behind.
  host.FreeDead();
  if (host.backgroundLoad) {
    if (host.backgroundLoad->progress < 0.9f) {
      host.backgroundLoad->progress = 0.9f;  // ready: activates at the end of the next frame
    } else {
      // Taken out before the load, so a background load begun by the new scene's hooks is not
      // mistaken for this one.
      const auto load = std::move(host.backgroundLoad);
      host.LoadScene(host.backgroundScene);
      load->progress = 1.0f;
      load->done = true;
    }
  }
  if (host.requestedScene >= 0) {
    const int index = host.requestedScene;
    // Cleared first, so a request made while the scene loads stands and is met at the end of the
    // next frame.
    host.requestedScene = -1;
    host.LoadScene(index);
  }
  laps.Add(&FrameTimes::afterFrame);
  laps.EndFrame();
}

}  // namespace lr
