#include "engine/core/view_set.h"

#include <algorithm>

namespace lr {

namespace {

bool HoldsModelView(const GameObject& object) {
  if (!(object.componentHooks() & kIsModelView)) return false;
  for (const auto& c : object.components())
    if ((c->hooks() & kIsModelView) && !c->destroyed()) return true;
  return false;
}

std::size_t IndexOf(const GameObject& object, const Component& component) {
  const auto& list = object.components();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &component) return i;
  return list.size();
}

int Depth(const GameObject* object) {
  int depth = 0;
  for (; object->parent(); object = object->parent()) ++depth;
  return depth;
}

constexpr std::size_t kFoldNotesAt = 4096;

}  // namespace

void ViewSet::Note(Component& component, bool replace) {
  if (!(component.hooks() & kReadByView) || component.destroyed()) return;
  noted_.push_back(Noted{&component, component.lifetime(), replace});
  // A world whose list nobody reads (no visibility stage) would gather notes without end:
  // it takes them in once they outnumber the entries twice over.
  if (noted_.size() >= kFoldNotesAt && noted_.size() >= 2 * entries_.size()) Read();
}

void ViewSet::NoteObject(GameObject& object, bool replace) {
  if (!(object.componentHooks() & kReadByView)) return;
  for (const auto& c : object.components()) Note(*c, replace);
}

void ViewSet::NoteTree(GameObject& top, bool replace) {
  if (!(top.subtreeHooks() & kReadByView)) return;
  NoteObject(top, replace);
  for (int i = 0; i < top.childCount(); ++i) NoteTree(*top.child(i), replace);
}

void ViewSet::NoteDeath(const Component& component) {
  if (component.viewListed_) deaths_ = true;
}

bool ViewSet::IsLive(const Component& component) {
  if (component.destroyed() || !component.enabled()) return false;
  for (const GameObject* o = &component.gameObject(); o; o = o->parent())
    if (!o->activeInHierarchy() || o->destroyed() || HoldsModelView(*o)) return false;
  return true;
}

// An object's components come before its children's; siblings (and roots) in the order they
// were placed there, which is their order in the list that holds them.
bool ViewSet::InSceneOrder(const Component& a, const Component& b) {
  const GameObject* x = &a.gameObject();
  const GameObject* y = &b.gameObject();
  if (x == y) return IndexOf(*x, a) < IndexOf(*x, b);
  int dx = Depth(x);
  int dy = Depth(y);
  for (; dx > dy; --dx) x = x->parent();
  if (x == y) return false;  // b's object is above a's
  for (; dy > dx; --dy) y = y->parent();
  if (x == y) return true;   // a's object is above b's
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  return x->placed_ < y->placed_;
}

const std::vector<ViewSet::Entry>& ViewSet::Read() {
  if (noted_.empty() && !deaths_) return entries_;
  bool dropped = deaths_;
  deaths_ = false;
  adding_.clear();
  for (std::size_t i = 0; i < noted_.size(); ++i) {
    const Noted& n = noted_[i];
    if (!n.life->alive) continue;  // a listed one leaves with the dead below
    Component& c = *n.component;
    const bool live = IsLive(c);
    if (c.viewListed_ && (!live || n.replace)) {
      ++c.viewListing_;
      c.viewListed_ = false;
      dropped = true;
    }
    if (live && !c.viewListed_) {
      c.viewListed_ = true;
      adding_.push_back(Entry{&c, n.life, c.viewListing_});
    }
  }
  noted_.clear();
  const auto stale = [](const Entry& e) { return !e.life->alive || e.component->viewListing_ != e.listing; };
  if (dropped && std::erase_if(entries_, stale) > 0) ++version_;
  std::erase_if(adding_, stale);  // dropped again by a later note
  if (adding_.empty()) return entries_;
  ++version_;

  for (Entry& e : adding_) {
    for (const GameObject* o = &e.component->gameObject(); o; o = o->parent()) {
      if (!e.interpolatedAbove && o->interpolated()) e.interpolatedAbove = o;
      if (o->fadesInFront()) e.fadeGroup = o;
    }
  }
  std::sort(adding_.begin(), adding_.end(), [](const Entry& p, const Entry& q) { return InSceneOrder(*p.component, *q.component); });
  // Each new entry's place among the old ones, then one pass from the back moves the old ones
  // up and drops the new ones in.
  places_.clear();
  for (const Entry& e : adding_) {
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), e,
                                     [](const Entry& p, const Entry& q) { return InSceneOrder(*p.component, *q.component); });
    places_.push_back(static_cast<std::size_t>(at - entries_.begin()));
  }
  std::size_t old = entries_.size();
  entries_.resize(old + adding_.size());
  std::size_t write = entries_.size();
  for (std::size_t k = adding_.size(); k-- > 0;) {
    while (old > places_[k]) entries_[--write] = std::move(entries_[--old]);
    entries_[--write] = std::move(adding_[k]);
  }
  adding_.clear();
  return entries_;
}

}  // namespace lr
