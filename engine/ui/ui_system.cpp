/*
 * Turns pointer input into button clicks, slider values and scroll offsets, then turns the laid
 * out canvases into a draw list. Both halves read layouts_, which Layout refreshes only when the
 * interface version or the screen differs from the last pass. A frame handles the pointer, then
 * the keys, then gliding views, and reports scrolls last, so handlers see settled places. clicked_
 * and scrollMoved_ carry the news that something changed from one step to the next and ask for
 * another layout. Handlers may destroy widgets, so they are copied before they are called.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/world_impl.h"
#include "engine/ui/ui_access.h"

namespace lr {

// World, input and screen are kept by reference and must outlive this object. Layout compares
// screen_ with its own copy, which is how a resize made in place is noticed.
UiSystem::UiSystem(World& world, Input& input, const Screen& screen, TextEngine* text)
    : world_(world), input_(input), screen_(screen), text_(text ? std::make_unique<UiText>(*text) : nullptr) {}

// Grows with pixel density: 160 dpi gives 9.6 pixels. The floor of 4 takes over below about 67
// dpi.
float UiSystem::dragThreshold() const { return std::max(4.0f, screen_.dpi * 0.06f); }

const UiPicture* UiSystem::textPicture() const { return text_ ? &text_->atlasPicture() : nullptr; }

void UiSystem::Layout() {
  const World::Impl& host = world_.impl();
  if (laidOut_ && host.interfaceVersion == laidOutVersion_ && screen_ == laidOutScreen_) return;
  LayoutAll(world_, screen_, canvasOrder_, layouts_);
  // What the pass itself wrote (places, scroll offsets) is in what it laid out.
  laidOutVersion_ = host.interfaceVersion;
  laidOutScreen_ = screen_;
  laidOut_ = true;
  ++layoutPasses_;
}

// ---- The pointer --------------------------------------------------------------------------

void UiSystem::BeginFrame() {
  Layout();
  scrollMoved_ = false;
  clicked_ = false;
  HandlePointer();
  if (clicked_) Layout();  // the keys see what the click left on screen
  HandleKeys();
  Glide(world_.time().unscaledDeltaTime);
  // Handlers and drags move things: scroll reports (and what their handlers read) see the new places.
  if (scrollMoved_ || clicked_) Layout();
  ReportScrolls();
}

void UiSystem::HandlePointer() {
  const PointerState& p = input_.pointer();
  // A scripted press, such as the tap PressFocus queues, leaves the ring where it is.
  if (p.pressed && !input_.scripted()) ringShown_ = false;  // a finger or the mouse: the ring goes
  if (p.pressed) Press(p.position);
  // Move also runs on the release frame, before Release. A quick flick that passes the threshold
  // in its last step thus becomes a drag and lets go of the button, so it does not click.
  if (p.held || p.released) Move(p.position);
  if (p.released) Release(p.position);
}

void UiSystem::Press(Vec2 at) {
  // A press without the release of the last one: that hold is over.
  if (Button* old = pressed_.get()) UiAccess::SetPressed(*old, false);
  if (ScrollView* old = drag_.get()) UiAccess::SetDragging(*old, false);
  pressed_ = nullptr;
  dragCandidate_ = nullptr;
  drag_ = nullptr;
  slide_ = nullptr;
  const PointerHit hit = PickWidget(layouts_, at);
  if (!hit) return;
  // A usable slider comes before the window around it, so pulling its handle does not scroll the
  // list. The value jumps to the press point at once.
  if (Slider* slider = hit.hit().parts.slider; slider && slider->interactable) {
    slide_ = slider;
    Slide(at);
    input_.TakePointerForUi();
    return;
  }
  const int window = ScrollAbove(*hit.canvas, hit.widget);
  ScrollView* view = window >= 0 ? hit.canvas->widgets[static_cast<std::size_t>(window)].scroll : nullptr;
  const int b = ButtonAbove(*hit.canvas, hit.widget);
  Button* button = b >= 0 ? hit.canvas->widgets[static_cast<std::size_t>(b)].button : nullptr;
  // A button that is not clickable falls through to the window below, so a list can still be
  // dragged by its disabled entries. dragCandidate_ is null for a button outside any window, and
  // such a press never turns into a drag.
  if (button && button->clickable()) {
    UiAccess::SetPressed(*button, true);
    pressed_ = button;
    pressAt_ = at;
    dragCandidate_ = view;
    input_.TakePointerForUi();
    return;
  }
  if (view) {
    StartDrag(*view, at);
    input_.TakePointerForUi();
  }
}

void UiSystem::StartDrag(ScrollView& view, Vec2 at) {
  const ScreenMap* map = nullptr;
  const LaidOutScroll* scroll = FindScroll(&view, &map);
  // When the view is not laid out or the point cannot be mapped, drag_ stays null and later moves
  // do nothing.
  if (!scroll || !map->Invert(at, &dragFrom_)) return;
  drag_ = &view;
  dragStartOffset_ = scroll->content->anchoredPosition.value();
  lastDragOffset_ = dragStartOffset_;
  UiAccess::SetDragging(view, true);
  UiAccess::SetVelocity(view, Vec2(0.0f));  // a press catches a glide
}

void UiSystem::Slide(Vec2 at) {
  Slider* slider = slide_.get();
  if (!slider || !slider->enabled()) return;
  for (const CanvasLayout& c : layouts_)
    for (const LaidOutWidget& w : c.widgets) {
      if (w.parts.slider != slider) continue;
      Vec2 local;
      const Vec2 size = w.rect.size();
      if (!w.toScreen.Invert(at, &local) || size.x <= 0.0f || size.y <= 0.0f) return;
      // The pointer's place in the track as a share of its size. With a track from 10 to 110 and
      // the pointer at 30, share.x is 0.2; right to left makes that 0.8, and a maximum of 50 gives
      // the value 40. Past the ends the share is clamped, so the pointer may leave the track.
      const Vec2 share = (local - w.rect.min) / size;
      float t = 0.0f;
      switch (slider->direction) {
        case SliderDirection::LeftToRight: t = share.x; break;
        case SliderDirection::RightToLeft: t = 1.0f - share.x; break;
        case SliderDirection::BottomToTop: t = share.y; break;
        case SliderDirection::TopToBottom: t = 1.0f - share.y; break;
      }
      // Compared with the value read back after SetValue, so holding still does not call the
      // handler every frame.
      const float before = slider->value();
      slider->SetValue(std::clamp(t, 0.0f, 1.0f) * slider->maxValue());
      // The handler may rebuild the panel (and the slider with it).
      if (slider->value() != before && slider->onValueChanged) {
        const std::function<void(float)> changed = slider->onValueChanged;
        clicked_ = true;
        changed(slider->value());
      }
      return;
    }
}

void UiSystem::Move(Vec2 at) {
  if (slide_) {
    Slide(at);
    return;
  }
  if (Button* button = pressed_.get(); button && dragCandidate_ && glm::length(at - pressAt_) > dragThreshold()) {
    // The finger is sliding the list, not pressing the button.
    UiAccess::SetPressed(*button, false);
    pressed_ = nullptr;
    // Starts from the press point, not the present one, so the content catches up with the
    // distance spent reaching the threshold.
    StartDrag(*dragCandidate_.get(), pressAt_);
    dragCandidate_ = nullptr;
  }
  ScrollView* view = drag_.get();
  if (!view) return;
  const ScreenMap* map = nullptr;
  const LaidOutScroll* scroll = FindScroll(view, &map);
  Vec2 local;
  if (!scroll || !map->Invert(at, &local)) return;
  const Vec2 moved = local - dragFrom_;
  // Measured from the start of the drag, not added move by move. A finger that overshoots an end
  // has to come back over the same distance before the content follows, and rounding does not pile
  // up.
  Vec2 offset = dragStartOffset_ + Vec2(view->horizontal ? moved.x : 0.0f, view->vertical ? moved.y : 0.0f);
  const Vec2 normalized =
      ClampScrollOffset(scroll->window, scroll->contentBase, view->horizontal, view->vertical, offset);
  if (offset != scroll->content->anchoredPosition.value()) scrollMoved_ = true;
  scroll->content->anchoredPosition = offset;
  UiAccess::SetNormalized(*view, normalized);
  // The finger's speed, smoothed over the last few moves: the glide starts from it.
  const float dt = world_.time().unscaledDeltaTime;
  // Keeps 0.4 of the old speed and takes 0.6 of the new. From rest, 10 units in 0.02 s is 500 a
  // second and gives 300; two still frames then bring it to 120 and 48, below kRestSpeed, so a
  // finger that pauses before lifting leaves no glide.
  if (dt > 0.0f) UiAccess::SetVelocity(*view, glm::mix(view->velocity(), (offset - lastDragOffset_) / dt, 0.6f));
  lastDragOffset_ = offset;
}

namespace {

constexpr float kRestSpeed = 60.0f;    // layout units a second below which a glide stops
constexpr float kSnapRate = 12.0f;     // the settling's pull, a second
constexpr float kSnapClose = 0.01f;    // layout units from the rest point that count as there

// The nearest offset a whole number of spacings from the start edge, on each snapping axis.
Vec2 SnapTarget(const LaidOutScroll& s, const ScrollView& view, Vec2 offset) {
  Vec2 target = offset;
  const Vec2 spacing = view.snapSpacing;
  if (view.horizontal && spacing.x > 0.0f) {
    // The offset at which the content's left edge meets the window's. With start 0 and spacing
    // 100, an offset of -260 is 2.6 spacings along, rounds to 3 and settles at -300.
    const float start = s.window.min.x - s.contentBase.min.x;
    target.x = start - std::round((start - offset.x) / spacing.x) * spacing.x;
  }
  if (view.vertical && spacing.y > 0.0f) {
    // Vertical content starts at the top and its offset grows upwards, hence the opposite signs:
    // start 0, spacing 100 and offset 140 settle at 100.
    const float start = s.window.max.y - s.contentBase.max.y;
    target.y = start + std::round((offset.y - start) / spacing.y) * spacing.y;
  }
  // The nearest whole spacing may lie past the end of the content; the end then becomes the rest
  // point. An axis that does not snap keeps its offset, only clamped.
  ClampScrollOffset(s.window, s.contentBase, view.horizontal, view.vertical, target);
  return target;
}

}  // namespace

void UiSystem::Glide(float dt) {
  if (dt <= 0.0f) return;
  for (CanvasLayout& c : layouts_) {
    for (LaidOutScroll& s : c.scrolls) {
      ScrollView& view = *s.view;
      if (view.dragging() || !s.content) continue;
      Vec2 offset = s.content->anchoredPosition.value();
      // Without inertia the view skips the glide and goes straight to settling.
      Vec2 v = view.inertia ? view.velocity() : Vec2(0.0f);
      if (glm::length(v) > kRestSpeed) {
        offset += v * dt;
        // The rate is the share of speed left after one second, so the slowdown does not depend on
        // the frame rate: at 0.25, half a second leaves half the speed.
        v *= std::pow(view.decelerationRate, dt);
        const Vec2 wanted = offset;
        ClampScrollOffset(s.window, s.contentBase, view.horizontal, view.vertical, offset);
        if (wanted.x != offset.x) v.x = 0.0f;  // stopped by an end
        if (wanted.y != offset.y) v.y = 0.0f;
      } else {
        v = Vec2(0.0f);
        const Vec2 target = SnapTarget(s, view, offset);
        const Vec2 gap = target - offset;
        // At 60 frames a second each frame closes a fifth of the gap. The cap at 1 lands a frame
        // of 1/12 s or longer on the target instead of beyond it.
        offset = std::abs(gap.x) <= kSnapClose && std::abs(gap.y) <= kSnapClose
                     ? target
                     : offset + gap * std::min(1.0f, dt * kSnapRate);
      }
      UiAccess::SetVelocity(view, v);
      // A view at rest writes nothing, so it does not set scrollMoved_ and costs no extra layout.
      if (offset == s.content->anchoredPosition.value()) continue;
      s.content->anchoredPosition = offset;
      UiAccess::SetNormalized(view, ClampScrollOffset(s.window, s.contentBase, view.horizontal, view.vertical, offset));
      scrollMoved_ = true;
    }
  }
}

void UiSystem::Release(Vec2 at) {
  slide_ = nullptr;
  // The velocity is left as the last move set it; Glide, later in the same frame, carries on from
  // it.
  if (ScrollView* view = drag_.get()) UiAccess::SetDragging(*view, false);
  drag_ = nullptr;
  dragCandidate_ = nullptr;
  Button* button = pressed_.get();
  pressed_ = nullptr;
  if (!button) return;
  UiAccess::SetPressed(*button, false);
  // A click needs the button still clickable and still on top at the release point, so sliding off
  // it before letting go cancels the press.
  if (!button->clickable() || ButtonAt(layouts_, at) != button) return;
  // The handler may destroy the button (and its handler with it).
  const std::function<void()> onClick = button->onClick;
  clicked_ = true;
  if (onClick) onClick();
}

void UiSystem::ReportScrolls() {
  // Gathered first: a handler may change the layout (and the views with it).
  reports_.clear();
  for (CanvasLayout& c : layouts_)
    for (LaidOutScroll& s : c.scrolls)
      if (UiAccess::MarkReported(*s.view) && s.view->onValueChanged)
        reports_.push_back({s.view, s.view->onValueChanged, s.view->normalizedPosition()});
  // An earlier handler may have destroyed a later view; its Ref is then null and the report is
  // dropped.
  for (const ScrollReport& r : reports_)
    if (r.view) r.handler(r.position);
  reports_.clear();
}

// The result and the map point into layouts_ and hold only until the next Layout. The map is set
// only when the view is found, so check the result first.
const LaidOutScroll* UiSystem::FindScroll(const ScrollView* view, const ScreenMap** map) const {
  for (const CanvasLayout& c : layouts_)
    for (const LaidOutScroll& s : c.scrolls)
      if (s.view == view) {
        *map = &c.widgets[static_cast<std::size_t>(s.widget)].toScreen;
        return &s;
      }
  return nullptr;
}

GameObject* UiSystem::PickAt(Vec2 pixel) {
  Layout();
  const PointerHit hit = PickWidget(layouts_, pixel);
  return hit ? hit.hit().object : nullptr;
}

void UiSystem::SceneUnloaded() {
  pressed_ = nullptr;
  dragCandidate_ = nullptr;
  drag_ = nullptr;
  focus_ = nullptr;
  ringShown_ = false;
  // The layouts hold plain pointers to the scene's widgets. Clearing laidOut_ forces a new pass
  // even if version and screen still match.
  layouts_.clear();
  laidOut_ = false;
}

// ---- Drawing ------------------------------------------------------------------------------

void UiSystem::Draw() {
  if (drawing_) BuildDrawList();
}

const UiDrawList& UiSystem::BuildDrawList() {
  Layout();
  // Read before Build, because laying out labels there is what can make the atlas start over.
  const std::uint64_t resets = text_ ? text_->atlasResets() : 0;
  Build();
  // A label laid out after the atlas filled up and started over leaves the earlier labels'
  // glyphs pointing at old places: build once more on the refilled atlas.
  if (text_ && text_->atlasResets() != resets) Build();
  // After the last Build, when the glyphs this list uses are all in the atlas.
  if (text_) text_->SyncAtlasPicture();
  return list_;
}

void UiSystem::Build() {
  DrawListBuilder out(list_);
  for (const CanvasLayout& c : layouts_)
    for (const LaidOutWidget& w : c.widgets) DrawWidget(out, w);
  // Last, so the ring lies over the widgets.
  DrawFocus(out);
}

namespace {

// Draws the whole track, then the filled part over it. The slider's alpha multiplies both colours:
// 0.5 on a fill of alpha 0.8 gives 0.4.
void AddBar(DrawListBuilder& out, const LaidOutWidget& w, const Slider& s, Vec4 tint, std::vector<FillVertex>& bar) {
  const UiRect whole{Vec2(0.0f), Vec2(1.0f)};
  const Vec4 fade{1.0f, 1.0f, 1.0f, Clamp01(s.alpha)};
  out.AddQuad(s.background.pixels(), w.clip, w.toScreen, w.rect, whole, s.backgroundColour * fade * tint);
  FillOrigin origin = FillOrigin::Left;
  FillMethod method = FillMethod::Horizontal;
  switch (s.direction) {
    case SliderDirection::LeftToRight: break;
    case SliderDirection::RightToLeft: origin = FillOrigin::Right; break;
    case SliderDirection::BottomToTop: method = FillMethod::Vertical; origin = FillOrigin::Bottom; break;
    case SliderDirection::TopToBottom: method = FillMethod::Vertical; origin = FillOrigin::Top; break;
  }
  FillTriangles(w.rect, method, origin, true, s.normalizedValue(), bar);
  out.AddTriangles(s.fill.pixels(), w.clip, w.toScreen, bar.data(), bar.size(), s.fillColour * fade * tint);
}

}  // namespace

// Parts of one object are added back to front: panel, image, model view, slider, label. The tint
// comes from a button on this same object. The label is not const because Lay stores its layout
// and measured size in it.
void UiSystem::DrawWidget(DrawListBuilder& out, const LaidOutWidget& w) {
  const UiParts& parts = w.parts;
  const Vec4 tint = parts.button ? parts.button->tint() : Vec4(1.0f);
  const UiRect whole{Vec2(0.0f), Vec2(1.0f)};
  if (const Panel* p = parts.panel; p && p->enabled())
    out.AddQuad(p->picture.pixels(), w.clip, w.toScreen, w.rect, whole, p->colour * tint);
  if (const Image* i = parts.image; i && i->enabled()) {
    FillTriangles(w.rect, i->fillMethod, i->fillOrigin, i->clockwise, i->fillAmount, fill_);
    out.AddTriangles(i->picture.pixels(), w.clip, w.toScreen, fill_.data(), fill_.size(), i->colour * tint);
  }
  if (const ModelView* v = parts.modelView; v && v->enabled()) out.AddView(*v, w.clip, w.toScreen, w.rect, v->colour * tint);
  if (const Slider* s = parts.slider) AddBar(out, w, *s, tint, fill_);
  if (Label* l = parts.label; l && l->enabled() && text_) {
    if (const LabelLayout* laid = text_->Lay(*l, w.rect, w.toScreen.pixelsPerUnit(), screen_.textScale)) {
      scratch_.clear();
      UiText::Triangles(*laid, *l, w.rect, scratch_);
      out.AddTriangles(&text_->atlasPicture(), w.clip, w.toScreen, scratch_.data(), scratch_.size(), l->colour * tint);
    }
  }
}

}  // namespace lr
