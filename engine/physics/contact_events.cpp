// Begin, stay and end of contacts and trigger overlaps, from the pairs each step finds.
//
// Pairs are keyed by the entry serials of their colliders, so events come in the order the
// colliders entered the world, whatever order Bullet found them in. Events are queued, then
// delivered; handlers may switch colliders off, destroy objects or add colliders while the
// queue is delivered, and what that ends joins the same queue. Events nobody would hear wait
// beside the queue (physics_local.h).

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/physics/physics_local.h"

namespace lr {

namespace {

std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

std::uint32_t HookOf(bool trigger, int phase) {
  static constexpr std::uint32_t kContact[] = {kHookContactBegin, kHookContactStay, kHookContactEnd};
  static constexpr std::uint32_t kTrigger[] = {kHookTriggerEnter, kHookTriggerStay, kHookTriggerLeave};
  return trigger ? kTrigger[phase] : kContact[phase];
}

bool Hears(const GameObject* object, std::uint32_t hook) { return object && (object->componentHooks() & hook); }

bool Hears(const ColliderSlot& slot, std::uint32_t hook) {
  return Hears(slot.object, hook) || (slot.body && Hears(slot.body->object, hook));
}

}  // namespace

ContactEvents::Side ContactEvents::SideOf(const ColliderSlot& slot) {
  Side side{slot.collider, slot.object, nullptr, slot.serial, slot.collider->lifetime()};
  if (slot.body && slot.body->object != slot.object) side.bodyObject = slot.body->object;
  return side;
}

bool ContactEvents::Heard(Phase phase, bool trigger, const ColliderSlot& a, const ColliderSlot& b) {
  const std::uint32_t hook = HookOf(trigger, static_cast<int>(phase));
  return Hears(a, hook) || Hears(b, hook);
}

void ContactEvents::Update(std::vector<FoundPair>& found) {
  current_.clear();
  for (const FoundPair& f : found) {
    Pair pair{KeyOf(f.a->serial, f.b->serial), f.a, f.b, f.trigger, f.point, f.normal};
    if (f.b->serial < f.a->serial) {
      std::swap(pair.a, pair.b);
      pair.normal = -pair.normal;
    }
    current_.push_back(pair);
  }
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  current_.erase(std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 current_.end());

  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current_.size()) {
    if (j == current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
      const Pair& gone = pairs_[i++];
      --gone.a->pairs;
      --gone.b->pairs;
      Queue(Phase::End, gone);
    } else if (i == pairs_.size() || current_[j].key < pairs_[i].key) {
      const Pair& added = current_[j++];
      ++added.a->pairs;
      ++added.b->pairs;
      Queue(Phase::Begin, added);
    } else {
      Queue(Phase::Stay, current_[j]);
      ++i;
      ++j;
    }
  }
  pairs_.swap(current_);
}

void ContactEvents::Depart(ColliderSlot& slot) {
  if (slot.pairs == 0) return;
  const std::uint32_t serial = slot.serial;
  // A begin nobody has heard yet has nothing to end: it goes with the pair's stays.
  std::vector<std::uint64_t>& unheard = unheard_;
  unheard.clear();
  for (std::size_t k = next_; k < queue_.size(); ++k) {
    Event& e = queue_[k];
    if (e.cancelled || e.phase == Phase::End || (e.a.serial != serial && e.b.serial != serial)) continue;
    e.cancelled = true;
    if (e.phase == Phase::Begin) unheard.push_back(KeyOf(e.a.serial, e.b.serial));
  }
  for (Held& held : held_) {
    if (held.at < next_ || held.cancelled || (held.a != &slot && held.b != &slot)) continue;
    held.cancelled = true;
    if (held.phase == Phase::Begin) unheard.push_back(KeyOf(held.a->serial, held.b->serial));
  }
  std::erase_if(pairs_, [&](const Pair& pair) {
    if (pair.a != &slot && pair.b != &slot) return false;
    --pair.a->pairs;
    --pair.b->pairs;
    if (std::find(unheard.begin(), unheard.end(), pair.key) == unheard.end()) Queue(Phase::End, pair);
    return true;
  });
}

void ContactEvents::Queue(Phase phase, const Pair& pair) {
  // Ends are few, and their colliders may be gone by the time they are due: always queued.
  if (phase != Phase::End && !unsure_ && !Heard(phase, pair.trigger, *pair.a, *pair.b)) {
    if (held_.empty()) seenAdds_ = *hookAdds_;
    held_.push_back(Held{queue_.size(), pair.a, pair.b, phase, pair.trigger, false, pair.point, pair.normal});
    return;
  }
  queue_.push_back(Event{phase, pair.trigger, false, unsure_, SideOf(*pair.a), SideOf(*pair.b), pair.point, pair.normal});
}

// Objects gained hooks: the held events still to come that someone now hears go into the
// queue at their places; the others stay held, before the same events as before.
void ContactEvents::Recheck() {
  seenAdds_ = *hookAdds_;
  std::size_t h = 0;
  while (h < held_.size() && held_[h].at < next_) ++h;  // passed: nobody heard them
  const auto now = [](const Held& held) { return !held.cancelled && Heard(held.phase, held.trigger, *held.a, *held.b); };
  if (std::none_of(held_.begin() + static_cast<std::ptrdiff_t>(h), held_.end(), now)) {
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(h));
    return;
  }
  std::vector<Event> merged;
  std::vector<Held> still;
  for (std::size_t i = next_;; ++i) {
    for (; h < held_.size() && held_[h].at == i; ++h) {
      Held& held = held_[h];
      if (held.cancelled) continue;
      if (now(held)) {
        merged.push_back(Event{held.phase, held.trigger, false, false, SideOf(*held.a), SideOf(*held.b), held.point, held.normal});
      } else {
        held.at = next_ + merged.size();
        still.push_back(held);
      }
    }
    if (i >= queue_.size()) break;
    merged.push_back(std::move(queue_[i]));
  }
  queue_.resize(next_);
  std::move(merged.begin(), merged.end(), std::back_inserter(queue_));
  held_ = std::move(still);
}

void ContactEvents::Deliver() {
  if (delivering_) return;
  delivering_ = true;
  if (*hookAdds_ != seenAdds_) Recheck();
  while (next_ < queue_.size()) {
    // Taken out: handlers may grow the queue. Nothing reads an entry once it is delivered, and
    // a move spares each event's four lifetime handles their atomic counts.
    const Event event = std::move(queue_[next_++]);
    if (event.cancelled) continue;
    if (event.unsure && !(event.a.life->alive && event.b.life->alive)) continue;
    Send(event);
    if (*hookAdds_ != seenAdds_) Recheck();
  }
  queue_.clear();
  held_.clear();
  next_ = 0;
  delivering_ = false;
  unsure_ = false;
}

void ContactEvents::Drop() {
  queue_.clear();
  held_.clear();
  next_ = 0;
  ++drops_;
}

void ContactEvents::Forget() {
  pairs_.clear();
  Drop();
}

// Each side hears of the other: on the collider's object, then on its body's object. A
// handler that loads a scene at once frees both sides: then nobody else hears. An object
// with no component that has the hook has nothing to call.
void ContactEvents::Send(const Event& e) const {
  const std::uint32_t drops = drops_;
  const std::uint32_t bit = HookOf(e.trigger, static_cast<int>(e.phase));
  if (e.trigger) {
    void (Component::*hook)(Collider&) = e.phase == Phase::Begin  ? &Component::OnTriggerEnter
                                         : e.phase == Phase::Stay ? &Component::OnTriggerStay
                                                                  : &Component::OnTriggerLeave;
    const auto tell = [&](GameObject* to, const Side& other) {
      if (drops == drops_ && Hears(to, bit)) to->SendTrigger(hook, *other.collider);
    };
    tell(e.a.object, e.b);
    tell(e.a.bodyObject, e.b);
    tell(e.b.object, e.a);
    tell(e.b.bodyObject, e.a);
    return;
  }
  void (Component::*hook)(const Contact&) = e.phase == Phase::Begin  ? &Component::OnContactBegin
                                            : e.phase == Phase::Stay ? &Component::OnContactStay
                                                                     : &Component::OnContactEnd;
  const auto tell = [&](GameObject* to, const Side& other, Vec3 normal) {
    if (drops == drops_ && Hears(to, bit)) to->SendContact(hook, Contact{other.object, other.collider, e.point, normal});
  };
  tell(e.a.object, e.b, e.normal);
  tell(e.a.bodyObject, e.b, e.normal);
  tell(e.b.object, e.a, -e.normal);
  tell(e.b.bodyObject, e.a, -e.normal);
}

}  // namespace lr
