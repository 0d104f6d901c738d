#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <cmath>

namespace lr {

namespace {

// Another widget takes a press at the centre of widgets[widget]: something drawn over it that
// is not inside it.
bool Covered(const std::vector<CanvasLayout>& canvases, int canvas, int widget, Vec2 centre) {
  const PointerHit hit = PickWidget(canvases, centre);
  if (!hit) return false;
  const int hitCanvas = static_cast<int>(hit.canvas - canvases.data());
  if (hitCanvas != canvas) return hitCanvas > canvas;
  if (hit.widget <= widget) return false;  // under it, or the object itself
  const CanvasLayout& c = canvases[static_cast<std::size_t>(canvas)];
  for (int i = hit.widget; i >= 0; i = c.widgets[static_cast<std::size_t>(i)].parent)
    if (i == widget) return false;  // a part of it
  return true;
}

bool IsStrip(const ScrollView& view) { return view.enabled() && view.horizontal && view.snapSpacing.x > 0.0f; }

}  // namespace

namespace {

// A stable insertion sort: a few dozen items at most, and a stable sort's buffer would be a
// heap allocation each call.
template <class Less>
void SortStably(std::vector<FocusItem>::iterator first, std::vector<FocusItem>::iterator last, Less less) {
  for (auto i = first; i != last; ++i)
    for (auto k = i; k != first && less(*k, *(k - 1)); --k) std::iter_swap(k, k - 1);
}

}  // namespace

std::vector<FocusItem> Focusables(const std::vector<CanvasLayout>& canvases) {
  std::vector<FocusItem> items;
  FocusScratch scratch;
  Focusables(canvases, items, scratch);
  return items;
}

void Focusables(const std::vector<CanvasLayout>& canvases, std::vector<FocusItem>& items, FocusScratch& scratch) {
  items.clear();
  std::vector<char>& skipped = scratch.skipped;
  for (std::size_t ci = 0; ci < canvases.size(); ++ci) {
    const CanvasLayout& c = canvases[ci];
    skipped.assign(c.widgets.size(), 0);
    for (std::size_t i = 0; i < c.widgets.size(); ++i) {
      const LaidOutWidget& w = c.widgets[i];
      const FocusGroup* group = w.parts.focus;
      skipped[i] = (w.parent >= 0 && skipped[static_cast<std::size_t>(w.parent)]) || (group && group->enabled() && group->skip);
      if (skipped[i]) continue;
      const Vec2 centre = w.toScreen.Apply(w.rect.centre());
      if (!w.clip.Contains(centre)) continue;  // scrolled out of its window
      FocusItem item{w.object, FocusKind::Button, w.toScreen.Bounds(w.rect), static_cast<int>(ci), static_cast<int>(i)};
      if (w.button) {
        if (!w.button->clickable() || ButtonAt(canvases, centre) != w.button) continue;
      } else if (w.parts.slider && w.parts.slider->interactable && w.parts.slider->enabled()) {
        item.kind = FocusKind::Slider;
        if (Covered(canvases, item.canvas, item.widget, centre)) continue;
      } else if (w.scroll && IsStrip(*w.scroll)) {
        item.kind = FocusKind::Strip;
        if (Covered(canvases, item.canvas, item.widget, centre)) continue;
      } else {
        continue;
      }
      items.push_back(item);
    }
  }
  // Rows from the top: an item whose centre is below the first of the row's bottom edge
  // starts the next row.
  SortStably(items.begin(), items.end(),
             [](const FocusItem& a, const FocusItem& b) { return a.screen.centre().y > b.screen.centre().y; });
  std::size_t rowStart = 0;
  for (std::size_t i = 1; i <= items.size(); ++i) {
    if (i < items.size() && items[i].screen.centre().y >= items[rowStart].screen.min.y) continue;
    SortStably(items.begin() + static_cast<std::ptrdiff_t>(rowStart), items.begin() + static_cast<std::ptrdiff_t>(i),
               [](const FocusItem& a, const FocusItem& b) { return a.screen.centre().x < b.screen.centre().x; });
    rowStart = i;
  }
}

int NearestToward(const std::vector<FocusItem>& items, int from, SwipeDirection direction) {
  if (from < 0 || from >= static_cast<int>(items.size())) return -1;
  Vec2 way{0.0f};
  switch (direction) {
    case SwipeDirection::Up: way = {0.0f, 1.0f}; break;
    case SwipeDirection::Down: way = {0.0f, -1.0f}; break;
    case SwipeDirection::Left: way = {-1.0f, 0.0f}; break;
    case SwipeDirection::Right: way = {1.0f, 0.0f}; break;
  }
  const UiRect& here = items[static_cast<std::size_t>(from)].screen;
  const bool sideways = way.y == 0.0f;
  int best = -1;
  float bestScore = 0.0f;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (i == from) continue;
    const UiRect& there = items[static_cast<std::size_t>(i)].screen;
    // How far it lies that way, edge to edge (centre to centre where they overlap).
    float along = glm::dot(there.centre() - here.centre(), way);
    if (along <= 1.0f) continue;
    const float gap = sideways ? (way.x > 0.0f ? there.min.x - here.max.x : here.min.x - there.max.x)
                               : (way.y > 0.0f ? there.min.y - here.max.y : here.min.y - there.max.y);
    along = std::max(0.0f, gap) + along * 0.1f;
    // How far off the line it is: little while the two overlap across the way.
    const float lo = sideways ? std::max(here.min.y, there.min.y) : std::max(here.min.x, there.min.x);
    const float hi = sideways ? std::min(here.max.y, there.max.y) : std::min(here.max.x, there.max.x);
    const float off = std::abs(sideways ? there.centre().y - here.centre().y : there.centre().x - here.centre().x);
    // Out of line, only what lies more ahead than aside: right is not up to a far corner.
    if (hi < lo && off > 2.0f * glm::dot(there.centre() - here.centre(), way)) continue;
    // Among those in line, the one straightest ahead.
    const float score = along + (hi >= lo ? off * 0.05f : off * 2.0f);
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

std::vector<FocusGroup*> ShownFocusGroups(const std::vector<CanvasLayout>& canvases) {
  std::vector<FocusGroup*> groups;
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
    for (auto w = c->widgets.rbegin(); w != c->widgets.rend(); ++w)
      if (FocusGroup* g = w->parts.focus; g && g->enabled()) groups.push_back(g);
  return groups;
}

FocusKey FocusKeyFor(std::string_view name) {
  if (name == "Up" || name == "Pad Up") return FocusKey::Up;
  if (name == "Down" || name == "Pad Down") return FocusKey::Down;
  if (name == "Left" || name == "Pad Left") return FocusKey::Left;
  if (name == "Right" || name == "Pad Right") return FocusKey::Right;
  if (name == "Return" || name == "Keypad Enter" || name == "Pad A") return FocusKey::Press;
  if (name == "Escape" || name == "Pad B") return FocusKey::Back;
  return FocusKey::None;
}

}  // namespace lr
