// Widget layout: anchors against the parent's rect, the transform as the widget's place on
// screen, scroll contents held inside their windows.

#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "engine/core/world_impl.h"
#include "engine/ui/ui_access.h"

namespace lr {

// ---- Screen mapping -----------------------------------------------------------------------

bool ScreenMap::Invert(Vec2 pixel, Vec2* local) const {
  // The determinant is the signed area of one local unit square in pixels. Near zero the axes have
  // collapsed and no inverse exists, so the caller gets false and its output is untouched.
  const float det = axisX.x * axisY.y - axisX.y * axisY.x;
  if (std::abs(det) < 1e-12f) return false;
  const Vec2 d = pixel - origin;
  *local = Vec2((d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det);
  return true;
}

// The square root of the area scale averages uneven axes: 2 pixels along x and 8 along y give 4.
float ScreenMap::pixelsPerUnit() const { return std::sqrt(std::abs(axisX.x * axisY.y - axisX.y * axisY.x)); }

// All four corners are mapped because under rotation any of them can be the extreme one; the
// result is the upright box around the turned rect.
UiRect ScreenMap::Bounds(const UiRect& local) const {
  const Vec2 corners[] = {Apply(local.min), Apply({local.max.x, local.min.y}), Apply(local.max),
                          Apply({local.min.x, local.max.y})};
  UiRect out{corners[0], corners[0]};
  for (const Vec2 c : corners) {
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  return out;
}

// Column 3 of the matrix is where the local origin lands, and columns 0 and 1 are the steps for
// one unit of local x and y.
ScreenMap ScreenMapOf(const Transform& transform) {
  const Mat4 m = transform.localToWorld();
  return ScreenMap{Vec2(m[3]), Vec2(m[0]), Vec2(m[1])};
}

// A clip that is off sets no limit, so the other rect is taken whole. Rects that do not overlap
// give a min above the max.
Clip Clip::Intersect(const UiRect& other) const {
  if (!on) return Clip{other, true};
  return Clip{UiRect{glm::max(rect.min, other.min), glm::min(rect.max, other.max)}, true};
}

bool LaidOutWidget::Hit(Vec2 pixel) const {
  Vec2 local;
  // The clip is tested in screen pixels and the rect in the widget's own frame. The order matters:
  // Invert must succeed before local holds a value to test.
  return clip.Contains(pixel) && toScreen.Invert(pixel, &local) && rect.Contains(local);
}

// The pointer refers into the widgets vector, so it must not be kept across another layout of this
// canvas.
const LaidOutWidget* CanvasLayout::FindWidget(const GameObject* object) const {
  for (const LaidOutWidget& w : widgets)
    if (w.object == object) return &w;
  return nullptr;
}

UiParts PartsOf(const GameObject& object) {
  // The widget classes are final, so matching the exact type is enough, and much cheaper
  // than casting every component to every class each frame.
  UiParts parts;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    // Destroyed components may still be in the list and must not be laid out. If two live ones
    // share a type, the later one wins.
    if (c->destroyed()) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(Widget)) parts.widget = static_cast<Widget*>(c);
    else if (type == typeid(Label)) parts.label = static_cast<Label*>(c);
    else if (type == typeid(Image)) parts.image = static_cast<Image*>(c);
    else if (type == typeid(Button)) parts.button = static_cast<Button*>(c);
    else if (type == typeid(Panel)) parts.panel = static_cast<Panel*>(c);
    else if (type == typeid(Slider)) parts.slider = static_cast<Slider*>(c);
    else if (type == typeid(ScrollView)) parts.scroll = static_cast<ScrollView*>(c);
    else if (type == typeid(ModelView)) parts.modelView = static_cast<ModelView*>(c);
    else if (type == typeid(FocusGroup)) parts.focus = static_cast<FocusGroup*>(c);
  }
  return parts;
}

// ---- Placement ----------------------------------------------------------------------------

UiRect PlaceInParent(const UiRect& anchorRect, const Widget& widget, Vec2 position, Vec2* pivotAt) {
  // Anchors pick a box inside the parent, sizeDelta grows or shrinks it, and the pivot fixes which
  // point stays put. For a parent from 0 to 100, anchors 0 and 1, sizeDelta -20, pivot 0.5 and
  // position 0, the size is 80, the pivot lands at 50 and the rect runs from 10 to 90.
  const Vec2 span = anchorRect.size();
  const Vec2 lo = anchorRect.min + widget.anchorMin.value() * span;
  const Vec2 hi = anchorRect.min + widget.anchorMax.value() * span;
  const Vec2 size = (hi - lo) + widget.sizeDelta.value();
  const Vec2 pivot = lo + (hi - lo) * widget.pivot.value() + position;
  *pivotAt = pivot;
  return UiRect{pivot - widget.pivot.value() * size, pivot + (Vec2(1.0f) - widget.pivot.value()) * size};
}

// Holds the offset in place, by reference, and returns the scroll position as 0 to 1, where x is 0
// at the left and y is 1 at the top. An axis that does not scroll keeps its offset and reports 0
// for x or 1 for y.
Vec2 ClampScrollOffset(const UiRect& window, const UiRect& contentBase, bool horizontal, bool vertical, Vec2& offset) {
  const Vec2 room = contentBase.size() - window.size();  // how far the content can travel
  Vec2 normalized{0.0f, 1.0f};
  if (horizontal) {
    // Narrower content stays at the window's left edge.
    const float leftmost = window.max.x - contentBase.max.x;
    const float rightmost = window.min.x - contentBase.min.x;
    // With a window from 0 to 100 and content from 0 to 300, the offset may run from -200 to 0,
    // and -50 reports 0.25. The test on room also keeps clamp from being called with its bounds
    // reversed.
    offset.x = room.x > 0.0f ? std::clamp(offset.x, leftmost, rightmost) : rightmost;
    normalized.x = room.x > 0.0f ? (window.min.x - (contentBase.min.x + offset.x)) / room.x : 0.0f;
  }
  if (vertical) {
    // Shorter content stays at the window's top edge.
    const float lowest = window.max.y - contentBase.max.y;
    const float highest = window.min.y - contentBase.min.y;
    offset.y = room.y > 0.0f ? std::clamp(offset.y, lowest, highest) : lowest;
    // Measured from the top edges: content from -200 to 100 in a window from 0 to 100, moved up by
    // 50, gives 1 - 50 / 200 = 0.75.
    normalized.y = room.y > 0.0f ? 1.0f - ((contentBase.max.y + offset.y) - window.max.y) / room.y : 1.0f;
  }
  return glm::clamp(normalized, Vec2(0.0f), Vec2(1.0f));
}

// The reverse of ClampScrollOffset: with 200 units of room and both left edges at 0, a normalized
// x of 0.25 gives -50. It does not limit the normalized value, so the result still has to go
// through the clamp.
Vec2 ScrollOffsetFor(const UiRect& window, const UiRect& contentBase, bool horizontal, bool vertical, Vec2 normalized,
                     Vec2 current) {
  const Vec2 room = glm::max(contentBase.size() - window.size(), Vec2(0.0f));
  Vec2 offset = current;
  if (horizontal) offset.x = window.min.x - contentBase.min.x - normalized.x * room.x;
  if (vertical) offset.y = window.max.y - contentBase.max.y + (1.0f - normalized.y) * room.y;
  return offset;
}

// ---- The layout pass ----------------------------------------------------------------------

namespace {

// Walks one canvas depth first, placing each object before its children. Parents thus come before
// their descendants in the widgets list, which both the parent indices and the back-to-front hit
// test depend on.
class LayoutPass {
 public:
  LayoutPass(const Screen& screen, CanvasLayout& out) : out_(out) {
    safe_ = UiRect{{screen.safeLeft, screen.safeBottom},
                   {static_cast<float>(screen.width) - screen.safeRight, static_cast<float>(screen.height) - screen.safeTop}};
  }

  void Run(Canvas& canvas, const Screen& screen) {
    out_.canvas = &canvas;
    out_.widgets.clear();
    out_.scrolls.clear();
    GameObject& root = canvas.gameObject();
    HostAccess::SetInInterface(root);
    Transform& t = root.transform();
    // The canvas's own frame has its origin at the screen's bottom-left corner.
    const float scale = canvas.ScaleFor(screen);
    const Vec3 p = t.localPosition();
    // The position and scale must be set before Add, which reads the root's world matrix. They are
    // written only when they differ, and z is kept.
    if (p.x != 0.0f || p.y != 0.0f) t.SetLocalPosition({0.0f, 0.0f, p.z});
    if (t.localScale() != Vec3(scale, scale, 1.0f)) t.SetLocalScale({scale, scale, 1.0f});
    const UiRect rect{Vec2(0.0f), canvas.SizeFor(screen)};
    const UiParts parts = PartsOf(root);
    const int index = Add(root, parts, rect, Clip{}, -1);
    if (parts.widget) UiAccess::SetLaidOut(*parts.widget, rect, out_.widgets[0].toScreen.Bounds(rect), Vec2(0.0f));
    Children(root, rect, index, Clip{});
  }

 private:
  int Add(GameObject& object, const UiParts& parts, const UiRect& rect, const Clip& clip, int parent) {
    LaidOutWidget w;
    w.object = &object;
    w.parts = parts;
    w.rect = rect;
    // This takes a snapshot of the world transform, so callers must have placed the object
    // already.
    w.toScreen = ScreenMapOf(object.transform());
    w.clip = clip;
    w.parent = parent;
    // The parts keep disabled components as well; these two shortcuts are set only for enabled
    // ones, and hit testing relies on that.
    if (parts.button && parts.button->enabled()) w.button = parts.button;
    if (parts.scroll && parts.scroll->enabled()) w.scroll = parts.scroll;
    out_.widgets.push_back(w);
    // An index stays good when the vector grows, where a pointer or reference would not.
    return static_cast<int>(out_.widgets.size()) - 1;
  }

  void Children(GameObject& object, const UiRect& rect, int index, const Clip& clip, bool widgetsOnly = false) {
    for (int i = 0; i < object.childCount(); ++i) {
      GameObject& child = *object.child(i);
      // Skipping the child skips its whole subtree, including any Widget further down.
      if (widgetsOnly && !PartsOf(child).widget) continue;
      Node(child, rect, index, clip);
    }
  }

  // A move of the transform by code since the last layout shifts the anchored position, so
  // code may place widgets either way.
  static void FoldCodeMove(GameObject& object, Widget& widget) {
    // Before the first layout there is no earlier placement to compare with, so the transform's
    // position is not taken as a move.
    if (!UiAccess::laidOut(widget)) return;
    const Vec3 at = object.transform().localPosition();
    const Vec2 placed = UiAccess::placedAt(widget);
    if (at.x == placed.x && at.y == placed.y) return;
    // If layout placed the widget at x 10 and code moved it to 15, the anchored x grows by 5 and
    // the next placement lands on 15.
    widget.anchoredPosition = widget.anchoredPosition.value() + (Vec2(at) - placed);
    // Recording the new place keeps the move from being counted twice, since scroll content comes
    // through here from HoldContent and again from Node.
    UiAccess::SetLaidOut(widget, widget.rect(), widget.screenRect(), Vec2(at));
  }

  UiRect AnchorRect(const UiRect& parentRect, int parent, bool safeArea) const {
    if (!safeArea) return parentRect;
    // The screen's safe rect in the parent's frame.
    const ScreenMap& map = out_.widgets[static_cast<std::size_t>(parent)].toScreen;
    Vec2 a, b;
    // A parent scaled to nothing cannot be inverted, so the parent's rect serves instead.
    if (!map.Invert(safe_.min, &a) || !map.Invert(safe_.max, &b)) return parentRect;
    // A turned or mirrored parent can swap the corners, so min and max are sorted again.
    const UiRect safe{glm::min(a, b), glm::max(a, b)};
    return UiRect{glm::max(parentRect.min, safe.min), glm::min(parentRect.max, safe.max)};
  }

  void Node(GameObject& object, const UiRect& parentRect, int parent, const Clip& clip) {
    // Hidden ones too: showing one is a change to hear of.
    HostAccess::SetInInterface(object);
    // An inactive object gets no entry, and its children are not visited at all.
    if (!object.activeSelf()) return;
    const UiParts parts = PartsOf(object);
    Widget* widget = parts.widget;
    Transform& t = object.transform();
    const Vec3 p = t.localPosition();
    // An object without a Widget stays where its transform puts it and spans its parent's rect.
    UiRect inParent = parentRect;
    Vec2 pivotAt{p.x, p.y};
    if (widget) {
      // This has to run before placement, which would otherwise overwrite the position that code
      // has set.
      FoldCodeMove(object, *widget);
      inParent = PlaceInParent(AnchorRect(parentRect, parent, widget->safeArea), *widget, widget->anchoredPosition.value(), &pivotAt);
      if (p.x != pivotAt.x || p.y != pivotAt.y) t.SetLocalPosition({pivotAt.x, pivotAt.y, p.z});
    }
    // Moves the rect into the object's own frame, where the pivot is the origin: a rect from 10 to
    // 90 with its pivot at 50 becomes -40 to 40.
    const UiRect own{inParent.min - pivotAt, inParent.max - pivotAt};
    const int index = Add(object, parts, own, clip, parent);
    // This reference is good only until Children below, which adds to the same vector and may move
    // it.
    const LaidOutWidget& laid = out_.widgets[static_cast<std::size_t>(index)];
    const UiRect onScreen = laid.toScreen.Bounds(own);
    if (widget) UiAccess::SetLaidOut(*widget, own, onScreen, pivotAt);

    Clip inner = clip;
    if (laid.scroll) {
      // The content's offset must be settled before Children places it, or it would be laid out at
      // an offset not yet held to the window. The narrower clip applies to descendants only; the
      // scroll view's own entry keeps the clip it was given.
      HoldContent(*laid.scroll, object, own, index);
      inner = clip.Intersect(onScreen);
    }
    // Below a model view, what has no Widget is its model: nothing to lay out.
    Children(object, own, index, inner, parts.modelView != nullptr);
  }

  void HoldContent(ScrollView& view, GameObject& object, const UiRect& window, int index) {
    GameObject* content = view.content.get();
    // Only an active direct child can be held, because the offset is worked out in this object's
    // frame.
    if (!content || content->parent() != &object || !content->activeSelf()) return;
    Widget* cw = PartsOf(*content).widget;
    if (!cw) return;
    FoldCodeMove(*content, *cw);
    Vec2 pivot;
    // Placed with a zero offset, so the base does not depend on the current scroll and the allowed
    // range can be measured from it.
    const UiRect base = PlaceInParent(window, *cw, Vec2(0.0f), &pivot);
    Vec2 offset = cw->anchoredPosition.value();
    Vec2 request;
    // A pending request replaces the current offset on the scrolling axes, and then passes through
    // the same clamp as any other offset.
    if (UiAccess::TakeRequest(view, request))
      offset = ScrollOffsetFor(window, base, view.horizontal, view.vertical, request, offset);
    UiAccess::SetNormalized(view, ClampScrollOffset(window, base, view.horizontal, view.vertical, offset));
    // Node reads this value when it places the content later in the same pass.
    cw->anchoredPosition = offset;
    out_.scrolls.push_back(LaidOutScroll{&view, index, window, base, cw});
  }

  CanvasLayout& out_;
  UiRect safe_;
};

}  // namespace

namespace {

// Every root is asked every frame. Canvas is final, so its exact type finds it: a typeid test
// where GetComponent's dynamic_cast would climb each component's class chain.
static_assert(std::is_final_v<Canvas>);
Canvas* CanvasOn(const GameObject& root) {
  for (const auto& c : root.components()) {
    const Component& component = *c;
    if (typeid(component) == typeid(Canvas) && !c->destroyed()) return static_cast<Canvas*>(c.get());
  }
  return nullptr;
}

}  // namespace

// Collects enabled canvases found on active root objects; one placed deeper in the tree is not
// seen. The strict comparison in the sort leaves canvases of equal order as the roots list them.
void CanvasesInDrawOrder(const World& world, std::vector<Canvas*>& out) {
  out.clear();
  for (const auto& root : world.impl().roots) {  // no copy of the list
    if (root->destroyed() || !root->activeSelf()) continue;
    if (Canvas* c = CanvasOn(*root); c && c->enabled()) out.push_back(c);
  }
  // By sort order, stably; a scene has a few canvases, so an insertion sort in place (a
  // stable sort's buffer would be a heap allocation each frame).
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t k = i; k > 0 && out[k]->sortOrder.value() < out[k - 1]->sortOrder.value(); --k) std::swap(out[k], out[k - 1]);
}

void LayoutCanvas(Canvas& canvas, const Screen& screen, CanvasLayout& out) { LayoutPass(screen, out).Run(canvas, screen); }

void LayoutAll(const World& world, const Screen& screen, std::vector<Canvas*>& order, std::vector<CanvasLayout>& out) {
  CanvasesInDrawOrder(world, order);
  // Each layout pairs with the canvas at the same index in order. Entries that remain are reused,
  // and Run clears their lists before filling them.
  out.resize(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) LayoutCanvas(*order[i], screen, out[i]);
}

// ---- Hit testing --------------------------------------------------------------------------

PointerHit PickWidget(const std::vector<CanvasLayout>& canvases, Vec2 pixel) {
  // Both loops run backwards, so the canvas drawn last is asked first and, within it, children
  // come before their parents. A widget that neither reacts nor blocks is passed over, and what
  // lies beneath can be hit.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    for (int i = static_cast<int>(c->widgets.size()) - 1; i >= 0; --i) {
      const LaidOutWidget& w = c->widgets[static_cast<std::size_t>(i)];
      const bool setSlider = w.parts.slider && w.parts.slider->interactable && w.parts.slider->enabled();
      if ((w.button || w.scroll || w.blocks() || setSlider) && w.Hit(pixel)) return PointerHit{&*c, i};
    }
  }
  return {};
}

// The search begins with the widget itself and climbs the parent indices. The root's parent is -1,
// which ends the loop, and a start of -1 simply returns -1.
int ButtonAbove(const CanvasLayout& canvas, int widget) {
  for (int i = widget; i >= 0; i = canvas.widgets[static_cast<std::size_t>(i)].parent)
    if (canvas.widgets[static_cast<std::size_t>(i)].button) return i;
  return -1;
}

// Only the topmost hit is followed upwards: a blocking label inside a button still finds that
// button, while a blocking panel lying over it from another branch hides it.
Button* ButtonAt(const std::vector<CanvasLayout>& canvases, Vec2 pixel) {
  const PointerHit hit = PickWidget(canvases, pixel);
  if (!hit) return nullptr;
  const int b = ButtonAbove(*hit.canvas, hit.widget);
  return b >= 0 ? hit.canvas->widgets[static_cast<std::size_t>(b)].button : nullptr;
}

// Finds the nearest enabled scroll view, so with one nested in another the inner one is returned.
// Disabled ones are climbed past, as Add leaves their scroll pointer unset.
int ScrollAbove(const CanvasLayout& canvas, int widget) {
  for (int i = widget; i >= 0; i = canvas.widgets[static_cast<std::size_t>(i)].parent)
    if (canvas.widgets[static_cast<std::size_t>(i)].scroll) return i;
  return -1;
}

}  // namespace lr
