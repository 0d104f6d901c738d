/*
 * Keeps the tree of objects and the components on them: lookup, parenting, activity, attachment
 * and the sending of hooks. Changes are reported to the world's shared Impl (view set, interface,
 * sequencer). SetActive and SetParent then end in RefreshActive, which carries the new activity
 * down the subtree and runs the hooks. Hooks may change the same lists and flags while they run,
 * so those loops go by index and check state again at each turn. Objects and components marked
 * destroyed can still be in the lists and are passed over there.
 */
#include <algorithm>

#include "engine/core/world_impl.h"
#include "platform/object.h"
#include "platform/services.h"

namespace lr {

// ---- Component ---------------------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
Services& Component::services() const { return object_->services(); }
Time& Component::time() const { return object_->world().time(); }
Random& Component::random() const { return object_->world().random(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed()) return;
  enabled_ = enabled;
  // Before Attach sets `object_` there is no world to tell, and only the flag changes.
  if (object_) world().impl().viewSet.Note(*this);
  if (object_ && HostAccess::InInterface(*object_)) world().impl().InterfaceChanged();
  // A component not yet created, or on a hidden object, just keeps the flag; RefreshActive reads
  // it when the object is shown.
  if (!created_ || !object_->activeInHierarchy()) return;
  if (enabled)
    HostAccess::Enable(world().impl(), *this);
  else
    HostAccess::Disable(*this);
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (destroyed()) return {};
  // Recording this component as the owner is what lets StopAllSequences find the sequence.
  return world().impl().sequencer.Start(std::move(sequence), this);
}

void Component::StopSequence(SequenceId id) { world().impl().sequencer.Stop(id); }
void Component::StopAllSequences() { world().impl().sequencer.StopOwnedBy(this); }

// Both parameters are taken by value, so they are copied into the coroutine's frame; a reference
// could dangle once the wait suspends.
static Sequence CallAfterBody(float seconds, std::function<void()> operation) {
  co_await wait_seconds(seconds);
  operation();
}

// The operation is an ordinary owned sequence: StopSequence with the returned id, or
// StopAllSequences, cancels it before it runs.
SequenceId Component::CallAfter(float seconds, std::function<void()> operation) {
  return StartSequence(CallAfterBody(seconds, std::move(operation)));
}

// ---- GameObject --------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string name)
    : world_(&world),
      name_(std::move(name)),
      children_(WorldAllocator<std::unique_ptr<GameObject>>(&world.impl().blocks)),
      components_(WorldAllocator<std::unique_ptr<Component>>(&world.impl().blocks)),
      life_(world.impl().NewLifetime()) {}

GameObject::~GameObject() = default;

Services& GameObject::services() const { return world_->services(); }

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

// Takes names separated by slashes: "a/b" looks for "b" directly under a child "a". When several
// children share a name, each is tried until the rest of the path is found.
GameObject* GameObject::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& c : children_) {
    if (c->destroyed() || c->name_ != head) continue;
    if (slash == std::string_view::npos) return c.get();
    if (GameObject* found = c->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Searches depth first: everything under the first child is tried before the second child itself.
GameObject* GameObject::FindInChildren(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->destroyed()) continue;
    if (c->name_ == name) return c.get();
    if (GameObject* found = c->FindInChildren(name)) return found;
  }
  return nullptr;
}

GameObject* GameObject::root() {
  GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

// An object does not count as its own child, so SetParent tests for itself separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  // A parent from this object's own subtree is refused: the loop it would make cuts the subtree
  // off from the roots, and root() would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this)) || destroyed()) return;
  // The world pose must be read before the move, since afterwards the same local values are
  // relative to another parent.
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  World::Impl& host = world_->impl();
  ChildList& from = parent_ ? parent_->children_ : host.roots;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is held here between the two lists; erasing the entry while it still owned the
  // object would delete it.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  host.Adopt(std::move(self), parent);
  host.viewSet.NoteTree(*this, true);  // a new place in scene order, and new objects above

  if (keepWorldPosition) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3(1.0f);
    // A parent scale of 0 on an axis is treated as 1 to avoid a division by zero. Otherwise a
    // world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
    const auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
    transform_.SetLocalScale(worldScale / Vec3(safe(parentScale.x), safe(parentScale.y), safe(parentScale.z)));
  } else {
    // The local values stay, but under the new parent they mean another place in the world.
    transform_.MarkMoved();
  }
  // Comes last, so that the hooks it runs see the new parent and the final pose.
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::SetFadesInFront(bool fades) {
  if (fadesInFront_ == fades) return;
  fadesInFront_ = fades;
  world_->impl().viewSet.NoteTree(*this, true);
}

void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed()) return;
  activeSelf_ = active;
  if (inInterface_) world_->impl().InterfaceChanged();
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Shows or hides the subtree as its parent's state changed: creation and enable hooks on
// the way in, disable hooks on the way out, parents before children.
void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk here: below an object that is itself switched off, nothing
  // changes when its parents show or hide.
  if (now == activeInHierarchy_ || destroyed()) return;
  activeInHierarchy_ = now;
  World::Impl& host = world_->impl();
  host.viewSet.NoteObject(*this);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed()) continue;
    if (now) {
      if (!c.created_) {
        // While `buildDepth` is above zero the component is left uncreated here.
        if (host.buildDepth == 0) HostAccess::Create(host, c);
      } else if (c.enabled_) {
        HostAccess::Enable(host, c);
      }
    } else {
      HostAccess::Disable(c);
    }
    // The hook's own change ran a nested RefreshActive over the subtree; going on here would call
    // hooks for a state that no longer holds.
    if (activeInHierarchy_ != now) return;  // a hook changed it again
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t hooks) {
  World::Impl& host = world_->impl();
  component->object_ = this;
  component->hooks_ = hooks;
  if (!component->life_) component->life_ = host.NewLifetime();
  // The component itself stays put when its owning pointer moves into the list, so this reference
  // remains good.
  Component& added = *component;
  // Room for a few at the first: most objects carry two to four, and an object made in play
  // (a coin, an effect) then grows its list once.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  // Counted only when the object gains a contact or trigger hook it lacked; a second component
  // with the same hooks adds nothing.
  if ((hooks & kHookContactOrTrigger) & ~componentHooks_) ++host.eventHookAdds;
  componentHooks_ |= hooks;
  if (hooks & kIsCanvas) inInterface_ = true;
  if (inInterface_ || (parent_ && parent_->inInterface_)) host.InterfaceChanged();
  // Climbs until an ancestor already has all these bits. Stopping there is right only as long as
  // each object's mask covers everything below it.
  for (GameObject* o = this; o && (o->subtreeHooks_ & hooks) != hooks; o = o->parent_) o->subtreeHooks_ |= hooks;
  // The world is told once the list and the masks are complete, so it sees a finished attachment.
  host.Attached(added);
}

void GameObject::SendContact(void (Component::*hook)(const Contact&), const Contact& contact) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Tested at each component's turn, so one that an earlier hook disabled misses this contact.
    if (c.isActiveAndEnabled()) (c.*hook)(contact);
  }
}

void GameObject::SendTrigger(void (Component::*hook)(Collider&), Collider& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isActiveAndEnabled()) (c.*hook)(other);
  }
}

void GameObject::Send(void (Component::*hook)()) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isActiveAndEnabled()) (c.*hook)();
  }
}

}  // namespace lr
