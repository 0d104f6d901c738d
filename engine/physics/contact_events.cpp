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

inline bool ContactEvents::Heard(Phase phase, bool trigger, const ColliderSlot& a, const ColliderSlot& b) {
  const std::uint32_t hook = HookOf(trigger, static_cast<int>(phase));
  return Hears(a, hook) || Hears(b, hook);
}

void ContactEvents::Update(const std::vector<FoundPair>& overlaps, const std::vector<FoundContact>& contacts, PairWatch& watch) {
  ListHeld();  // a step inside a delivery: the last step's held events are listed before the pairs change
  ++step_;
  due_.clear();
  quieted_.clear();
  const std::size_t untracked = untracked_;
  untrackedSeen_ = 0;
  std::size_t unheard = watch.quiet;  // watched stays nobody hears, passed over in the step
  for (const FoundPair& f : overlaps) unheard += Found<true>(f.a, f.b, f.tracked, Vec3(0.0f), Vec3(0.0f)) ? 0 : 1;
  for (const FoundContact& f : contacts) unheard += Found<false>(f.a, f.b, false, f.point, f.normal) ? 0 : 1;
  // Watched pairs that stopped touching; one whose broadphase pair went and came again, found
  // in this step, stays.
  for (const std::uint64_t key : watch.ended)
    if (const std::uint32_t at = index_.Find(key); at != PairIndex::kNone && pairs_[at].tracked && pairs_[at].seen != step_)
      End(at);
  watch.ended.clear();
  // The others not found; backwards, so the pair moved into a taken-out one's place has been
  // looked at. Only when one of them is missing.
  if (untrackedSeen_ < untracked)
    for (std::size_t i = pairs_.size(); i-- > 0;)
      if (!pairs_[i].tracked && pairs_[i].seen != step_) End(i);
  std::sort(due_.begin(), due_.end(), [](const Due& x, const Due& y) { return x.pair.key < y.pair.key; });
  const std::size_t first = queue_.size();
  for (const Due& due : due_) Queue(due.phase, due.pair);
  if (unheard > 0) {
    if (held_.empty()) seenAdds_ = *hookAdds_;
    unheard_ = unheard;
    stepFirst_ = first;
    stepQueued_ = due_.size();
  }
}

// A pair that no longer touches: its end is queued (ends always are: Queue).
void ContactEvents::End(std::size_t at) {
  const Pair& gone = pairs_[at];
  --gone.a->pairs;
  --gone.b->pairs;
  due_.push_back(Due{Phase::End, gone});
  RemovePair(at);
}

// One pair found by the step: its begin or stay is queued when someone hears it, else held
// (false). A watched stay nobody hears is listed for its broadphase pair (quieted_).
template <bool kTrigger>
bool ContactEvents::Found(ColliderSlot* a, ColliderSlot* b, bool tracked, Vec3 point, Vec3 normal) {
  if (b->serial < a->serial) {
    std::swap(a, b);
    normal = -normal;
  }
  const std::uint64_t key = PairKey(a->serial, b->serial);
  bool added = false;
  const std::uint32_t at = index_.Emplace(key, static_cast<std::uint32_t>(pairs_.size()), added);
  Pair* pair = nullptr;
  Phase phase = Phase::Stay;
  if (added) {
    pair = &pairs_.emplace_back(Pair{key, a, b, point, normal, step_, step_, 0, kTrigger, tracked});
    ++a->pairs;
    ++b->pairs;
    if (!tracked) ++untracked_;
    phase = Phase::Begin;
  } else {
    pair = &pairs_[at];
    if (pair->seen == step_) return true;  // found twice in one step: the first counts
    pair->seen = step_;
    if (!pair->tracked) ++untrackedSeen_;
    if constexpr (!kTrigger) {
      pair->point = point;
      pair->normal = normal;
    }
  }
  if (!unsure_) {
    const std::uint64_t quiet = *hookAdds_ + 1;
    if (pair->quietAt == quiet || !Heard(phase, kTrigger, *a, *b)) {
      if (phase == Phase::Stay) {  // a new pair is never quiet yet
        pair->quietAt = quiet;
        // A watched pair found quiet lacks the mark on its broadphase pair (new, or cleaned).
        if (pair->tracked) quieted_.push_back(Quieted{a, b, quiet});
      }
      return false;
    }
  }
  pair->queued = step_;
  due_.push_back(Due{phase, *pair});
  return true;
}

void ContactEvents::RemovePair(std::size_t at) {
  if (!pairs_[at].tracked) --untracked_;
  index_.Erase(pairs_[at].key);
  if (at + 1 != pairs_.size()) {
    pairs_[at] = pairs_.back();
    bool added = false;
    index_.Emplace(pairs_[at].key, 0, added) = static_cast<std::uint32_t>(at);
  }
  pairs_.pop_back();
}

// The place in the queue of the last step's held event for `key`: before the first of the
// step's queued events with a larger key.
std::size_t ContactEvents::HeldPlace(std::uint64_t key) const {
  const auto begin = queue_.begin() + static_cast<std::ptrdiff_t>(stepFirst_);
  const auto end = begin + static_cast<std::ptrdiff_t>(stepQueued_);
  const auto after = std::lower_bound(begin, end, key, [](const Event& e, std::uint64_t k) { return PairKey(e.a.serial, e.b.serial) < k; });
  return static_cast<std::size_t>(after - queue_.begin());
}

// The last step's held events, marked on their pairs, into held_ in queue order. Every pair
// kept touched at the last step (Update takes out the others), watched ones passed over too.
void ContactEvents::ListHeld() {
  if (unheard_ == 0) return;
  unheard_ = 0;
  const std::size_t from = held_.size();
  for (const Pair& pair : pairs_)
    if (pair.queued != step_)
      held_.push_back(Held{pair.key, pair.a, pair.b, 0, pair.since == step_ ? Phase::Begin : Phase::Stay, pair.trigger, false});
  const auto listed = held_.begin() + static_cast<std::ptrdiff_t>(from);
  std::sort(listed, held_.end(), [](const Held& x, const Held& y) { return x.key < y.key; });
  for (auto it = listed; it != held_.end(); ++it) it->at = static_cast<std::uint32_t>(HeldPlace(it->key));
}

void ContactEvents::Depart(ColliderSlot& slot) {
  if (slot.pairs == 0) return;
  const std::uint32_t serial = slot.serial;
  // A begin nobody has heard yet has nothing to end: it goes with the pair's stays.
  std::vector<std::uint64_t>& unheard = unheardBegins_;
  unheard.clear();
  for (std::size_t k = next_; k < queue_.size(); ++k) {
    Event& e = queue_[k];
    if (e.cancelled || e.phase == Phase::End || (e.a.serial != serial && e.b.serial != serial)) continue;
    e.cancelled = true;
    if (e.phase == Phase::Begin) unheard.push_back(PairKey(e.a.serial, e.b.serial));
  }
  for (Held& held : held_) {
    if (held.at < next_ || held.cancelled || (held.a != &slot && held.b != &slot)) continue;
    held.cancelled = true;
    if (held.phase == Phase::Begin) unheard.push_back(held.key);
  }
  due_.clear();
  for (std::size_t i = pairs_.size(); i-- > 0;) {
    const Pair& pair = pairs_[i];
    if (pair.a != &slot && pair.b != &slot) continue;
    --pair.a->pairs;
    --pair.b->pairs;
    // A marked held begin still to come goes with its pair: taking the pair out cancels it.
    const bool heldBegin = unheard_ > 0 && pair.since == step_ && pair.seen == step_ && pair.queued != step_ &&
                           HeldPlace(pair.key) >= next_;
    if (!heldBegin && std::find(unheard.begin(), unheard.end(), pair.key) == unheard.end())
      due_.push_back(Due{Phase::End, pair});
    RemovePair(i);
  }
  std::sort(due_.begin(), due_.end(), [](const Due& x, const Due& y) { return x.pair.key < y.pair.key; });
  for (const Due& due : due_) Queue(due.phase, due.pair);
}

// What `Found` found heard, and every end: ends are few, and their colliders may be gone by
// the time they are due.
void ContactEvents::Queue(Phase phase, const Pair& pair) {
  queue_.push_back(Event{phase, pair.trigger, false, unsure_, SideOf(*pair.a), SideOf(*pair.b), pair.point, pair.normal});
}

// Objects gained hooks: the held events still to come that someone now hears go into the
// queue at their places; the others stay held, before the same events as before.
void ContactEvents::Recheck() {
  seenAdds_ = *hookAdds_;
  ListHeld();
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
        Vec3 point{0.0f}, normal{0.0f};
        if (const std::uint32_t at = index_.Find(held.key); !held.trigger && at != PairIndex::kNone) {
          point = pairs_[at].point;
          normal = pairs_[at].normal;
        }
        merged.push_back(Event{held.phase, held.trigger, false, false, SideOf(*held.a), SideOf(*held.b), point, normal});
      } else {
        held.at = static_cast<std::uint32_t>(next_ + merged.size());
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
  unheard_ = 0;
  next_ = 0;
  delivering_ = false;
  unsure_ = false;
}

void ContactEvents::Drop() {
  queue_.clear();
  held_.clear();
  unheard_ = 0;
  next_ = 0;
  ++drops_;
}

void ContactEvents::Forget() {
  pairs_.clear();
  index_.Clear();
  untracked_ = 0;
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
