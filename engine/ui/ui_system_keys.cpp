// The interface stage's keys: the focus over menus, and the run's moves by the bindings.

#include <algorithm>

#include "engine/ui/ui_access.h"
#include "engine/ui/ui_system.h"

namespace lr {

namespace {

int IndexOf(const std::vector<FocusItem>& items, const GameObject* object) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].object == object) return static_cast<int>(i);
  return -1;
}

SwipeDirection DirectionOf(FocusKey key) {
  switch (key) {
    case FocusKey::Up: return SwipeDirection::Up;
    case FocusKey::Down: return SwipeDirection::Down;
    case FocusKey::Left: return SwipeDirection::Left;
    default: return SwipeDirection::Right;
  }
}

// The first focus of a group that has just come up: its own choice, else the top-left one.
int FirstOf(const std::vector<FocusItem>& items, const std::vector<FocusGroup*>& groups) {
  for (const FocusGroup* g : groups)
    if (const int i = IndexOf(items, g->first.get()); i >= 0) return i;
  return items.empty() ? -1 : 0;
}

// The topmost shown group that turns left and right into a choice of its own.
const FocusGroup* SidewaysOf(const std::vector<CanvasLayout>& layouts) {
  for (const FocusGroup* g : ShownFocusGroups(layouts))
    if (g->sideways) return g;
  return nullptr;
}

}  // namespace

GameObject* UiSystem::focused() const { return ringShown_ ? focus_.get() : nullptr; }

std::vector<GameObject*> UiSystem::FocusOrder() {
  Layout();
  std::vector<GameObject*> order;
  for (const FocusItem& item : Focusables(layouts_)) order.push_back(item.object);
  return order;
}

void UiSystem::HandleKeys() {
  if (input_.capturingKeys()) return;  // a "press a key" prompt reads them itself
  if (ringShown_ && input_.keys().empty()) {
    // A panel came or went: the ring goes to what can be pressed now.
    Focusables(layouts_, focusItems_, focusScratch_);
    const std::vector<FocusItem>& items = focusItems_;
    if (items.empty())
      ringShown_ = false;
    else if (IndexOf(items, focus_.get()) < 0)
      focus_ = items[static_cast<std::size_t>(FirstOf(items, ShownFocusGroups(layouts_)))].object;
  }
  for (const std::string& key : input_.keys()) {
    const std::vector<FocusItem> items = Focusables(layouts_);
    const FocusKey nav = FocusKeyFor(key);
    if (!items.empty()) {
      // A menu is up: its keys are the focus's, and the run's keys do nothing.
      if (nav == FocusKey::Back) {
        PressBack();
      } else if ((nav == FocusKey::Left || nav == FocusKey::Right) && SidewaysOf(layouts_)) {
        const std::function<void(int)> handler = SidewaysOf(layouts_)->sideways;
        handler(nav == FocusKey::Right ? 1 : -1);
        clicked_ = true;
      } else if (nav != FocusKey::None) {
        // A panel came or went since the last key: the ring starts on the new one's first.
        if (IndexOf(items, focus_.get()) < 0)
          focus_ = items[static_cast<std::size_t>(FirstOf(items, ShownFocusGroups(layouts_)))].object;
        if (!ringShown_) {
          ringShown_ = true;
          if (nav != FocusKey::Press) continue;  // the first arrow shows where the focus is; the next moves it
        }
        if (nav == FocusKey::Press)
          PressFocus(items);
        else
          MoveFocus(nav, items);
      }
      continue;
    }
    ringShown_ = false;
    const std::optional<Control> control = input_.bindings().ControlFor(key);
    if (!control) continue;
    if (*control == Control::Pause) {
      if (onPause) onPause();
      continue;
    }
    input_.Script(ControlTrack(*control, screen_, input_.framesPerSecond));
  }
}

void UiSystem::MoveFocus(FocusKey key, const std::vector<FocusItem>& items) {
  const int at = IndexOf(items, focus_.get());
  if (at < 0) return;
  const FocusItem& item = items[static_cast<std::size_t>(at)];
  const bool sideways = key == FocusKey::Left || key == FocusKey::Right;
  const int step = key == FocusKey::Right ? 1 : -1;
  if (sideways) {
    if (item.kind == FocusKind::Slider) {
      Slider& slider = *PartsOf(*item.object).slider;
      const float amount = slider.keyStep > 0.0f ? slider.keyStep : slider.maxValue() * 0.1f;
      // Left and right follow the screen: a bar that fills leftwards grows by the left key.
      const int grow = slider.direction == SliderDirection::RightToLeft ? -step : step;
      const float before = slider.value();
      slider.SetValue(before + amount * static_cast<float>(grow));
      if (slider.value() != before && slider.onValueChanged) {
        const std::function<void(float)> handler = slider.onValueChanged;
        handler(slider.value());
      }
      clicked_ = true;
      return;
    }
    if (item.kind == FocusKind::Strip) {
      StepStrip(*PartsOf(*item.object).scroll, step);
      return;
    }
  }
  const int next = NearestToward(items, at, DirectionOf(key));
  if (next >= 0) focus_ = items[static_cast<std::size_t>(next)].object;
}

void UiSystem::PressFocus(const std::vector<FocusItem>& items) {
  const int at = IndexOf(items, focus_.get());
  if (at < 0 || items[static_cast<std::size_t>(at)].kind != FocusKind::Button) return;
  input_.Script(TapTrack(items[static_cast<std::size_t>(at)].screen.centre()));
}

void UiSystem::PressBack() {
  for (const FocusGroup* g : ShownFocusGroups(layouts_)) {
    GameObject* back = g->back.get();
    if (!back || !back->activeInHierarchy()) continue;
    const Button* button = back->GetComponent<Button>();
    for (const CanvasLayout& c : layouts_)
      if (const LaidOutWidget* w = c.FindWidget(back); w && button && button->clickable()) {
        const Vec2 centre = w->toScreen.Apply(w->rect.centre());
        if (ButtonAt(layouts_, centre) != button) continue;  // covered: not this group's turn
        input_.Script(TapTrack(centre));
        return;
      }
  }
}

// The next item of the strip comes to where this one is: the strip moves a spacing the other
// way, and the snap settles it.
void UiSystem::StepStrip(ScrollView& view, int step) {
  const ScreenMap* map = nullptr;
  const LaidOutScroll* scroll = FindScroll(&view, &map);
  if (!scroll || !scroll->content) return;
  Vec2 offset = scroll->content->anchoredPosition.value();
  offset.x -= static_cast<float>(step) * view.snapSpacing.x;
  const Vec2 normalized = ClampScrollOffset(scroll->window, scroll->contentBase, view.horizontal, view.vertical, offset);
  if (offset == scroll->content->anchoredPosition.value()) return;
  scroll->content->anchoredPosition = offset;
  UiAccess::SetNormalized(view, normalized);
  UiAccess::SetVelocity(view, Vec2(0.0f));
  scrollMoved_ = true;
}

// Two rings about the focus, light inside dark, so one of them stands out on any background.
void UiSystem::DrawFocus(DrawListBuilder& out) {
  GameObject* object = focused();
  if (!object || !object->activeInHierarchy()) return;
  for (const CanvasLayout& c : layouts_) {
    const LaidOutWidget* w = c.FindWidget(object);
    if (!w) continue;
    const UiRect box = w->toScreen.Bounds(w->rect);
    const float unit = std::max(2.0f, screen_.height / 360.0f);
    const ScreenMap pixels;
    const UiRect whole{Vec2(0.0f), Vec2(1.0f)};
    const auto ring = [&](float inset, float width, Vec4 colour) {
      const UiRect r{box.min - Vec2(inset), box.max + Vec2(inset)};
      const UiRect sides[] = {{r.min, {r.max.x, r.min.y + width}},
                              {{r.min.x, r.max.y - width}, r.max},
                              {{r.min.x, r.min.y + width}, {r.min.x + width, r.max.y - width}},
                              {{r.max.x - width, r.min.y + width}, {r.max.x, r.max.y - width}}};
      for (const UiRect& side : sides) out.AddQuad(nullptr, Clip{}, pixels, side, whole, colour);
    };
    ring(unit * 3.0f, unit * 2.0f, Vec4(0.02f, 0.03f, 0.08f, 0.95f));
    ring(unit * 1.5f, unit * 1.5f, Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    return;
  }
}

}  // namespace lr
