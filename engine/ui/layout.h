#pragma once
// Layout of widget trees: where every shown widget of a canvas is, in its own frame and on
// screen, in tree (draw) order. Writes each object's transform position and the canvas's
// scale, holds scroll contents inside their windows, and records what the pointer can hit.

#include <vector>

#include "platform/input.h"
#include "platform/model_view.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace lr {

// ---- Screen mapping ---------------------------------------------------------------------

// Maps a point of a widget's own frame to screen pixels: origin + x * axisX + y * axisY.
struct ScreenMap {
  Vec2 origin{0.0f};
  Vec2 axisX{1.0f, 0.0f};
  Vec2 axisY{0.0f, 1.0f};

  Vec2 Apply(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
  bool Invert(Vec2 pixel, Vec2* local) const;  // false when the frame is squashed flat
  float pixelsPerUnit() const;                 // the frame's mean scale
  UiRect Bounds(const UiRect& local) const;    // screen bounds of a rect of the frame
};

ScreenMap ScreenMapOf(const Transform& transform);  // from the object's transform, z dropped

// A clip rectangle in pixels, or none.
struct Clip {
  UiRect rect;
  bool on = false;
  bool Contains(Vec2 p) const { return !on || rect.Contains(p); }
  bool Empty() const { return on && (rect.max.x < rect.min.x || rect.max.y < rect.min.y); }
  Clip Intersect(const UiRect& other) const;
};

// ---- Layout results ---------------------------------------------------------------------

// The widget components of one object (live ones, enabled or not), found in one pass.
struct UiParts {
  Widget* widget = nullptr;
  Label* label = nullptr;
  Image* image = nullptr;
  Slider* slider = nullptr;
  Button* button = nullptr;
  Panel* panel = nullptr;
  ScrollView* scroll = nullptr;
  ModelView* modelView = nullptr;
  FocusGroup* focus = nullptr;
};
UiParts PartsOf(const GameObject& object);

struct LaidOutWidget {
  GameObject* object = nullptr;
  UiParts parts;
  UiRect rect;          // own frame, layout units about the pivot
  ScreenMap toScreen;
  Clip clip;            // scroll windows above it
  int parent = -1;      // index of the parent in the same list; -1 for the canvas object
  Button* button = nullptr;      // enabled Button on the object (clickable or not: it covers what is below)
  ScrollView* scroll = nullptr;  // enabled ScrollView on the object
  // An enabled Panel that keeps clicks from what is below (read now: the layout is kept
  // while nothing it places changes).
  bool blocks() const { return parts.panel && parts.panel->enabled() && parts.panel->blocksClicks; }

  bool Hit(Vec2 pixel) const;    // inside its clip and its rect
};

struct LaidOutScroll {
  ScrollView* view = nullptr;
  int widget = -1;           // the window's index in the widget list
  UiRect window;             // the window's rect, its own frame
  UiRect contentBase;        // the content's rect in the window's frame when its anchoredPosition is 0
  Widget* content = nullptr;
};

struct CanvasLayout {
  Canvas* canvas = nullptr;
  std::vector<LaidOutWidget> widgets;  // tree order: the canvas object first
  std::vector<LaidOutScroll> scrolls;
  const LaidOutWidget* FindWidget(const GameObject* object) const;  // null when not laid out
};

// ---- Layout -----------------------------------------------------------------------------

void CanvasesInDrawOrder(const World& world, std::vector<Canvas*>& out);  // shown, enabled, on root objects
void LayoutCanvas(Canvas& canvas, const Screen& screen, CanvasLayout& out);
// In draw order; `order` is working room the caller keeps.
void LayoutAll(const World& world, const Screen& screen, std::vector<Canvas*>& order, std::vector<CanvasLayout>& out);

// Where a widget goes in its parent's rect, were its anchored position `position`: its rect
// in the parent's frame; *pivotAt gets its pivot there.
UiRect PlaceInParent(const UiRect& anchorRect, const Widget& widget, Vec2 position, Vec2* pivotAt);

// Holds a content offset (its anchoredPosition) so the content covers the window on the
// scrolling axes; returns the scroll position, 0..1 a side (see ScrollView).
Vec2 ClampScrollOffset(const UiRect& window, const UiRect& contentBase, bool horizontal, bool vertical, Vec2& offset);
// The content offset for a scroll position, on the scrolling axes (others keep `current`).
Vec2 ScrollOffsetFor(const UiRect& window, const UiRect& contentBase, bool horizontal, bool vertical, Vec2 normalized,
                     Vec2 current);

// ---- Hit testing ------------------------------------------------------------------------

struct PointerHit {
  const CanvasLayout* canvas = nullptr;
  int widget = -1;  // the topmost button, scroll window, interactable slider or blocking panel under the point
  const LaidOutWidget& hit() const { return canvas->widgets[static_cast<std::size_t>(widget)]; }
  explicit operator bool() const { return canvas != nullptr; }
};

PointerHit PickWidget(const std::vector<CanvasLayout>& canvases, Vec2 pixel);  // reverse draw order
// The nearest button at or above a widget (a press on anything inside a button is the
// button's); -1 for none.
int ButtonAbove(const CanvasLayout& canvas, int widget);
// The nearest scroll window at or above a widget (drags on anything inside go to it); -1 for none.
int ScrollAbove(const CanvasLayout& canvas, int widget);
// The button a press at that point reaches (clickable or not), or null.
Button* ButtonAt(const std::vector<CanvasLayout>& canvases, Vec2 pixel);

}  // namespace lr
