#pragma once
// The keys' focus over laid-out widgets (FocusGroup in platform/ui.h says what is focusable):
// which widgets take it, their on-screen order, the nearest one in a direction, and what a
// key means to it.

#include <string_view>
#include <vector>

#include "engine/ui/layout.h"

namespace lr {

enum class FocusKind { Button, Slider, Strip };

struct FocusItem {
  GameObject* object = nullptr;
  FocusKind kind = FocusKind::Button;
  UiRect screen;        // its bounds on screen, pixels
  int canvas = -1;      // where it is in the layouts
  int widget = -1;
};

// Every focusable widget now, rows from the top of the screen, each row left to right.
std::vector<FocusItem> Focusables(const std::vector<CanvasLayout>& canvases);
// The same into `out`, with working room the caller keeps (no allocation once they are large enough).
struct FocusScratch {
  std::vector<char> skipped;
};
void Focusables(const std::vector<CanvasLayout>& canvases, std::vector<FocusItem>& out, FocusScratch& scratch);

// The index of the nearest item from items[from] going that way on screen; -1 for none.
int NearestToward(const std::vector<FocusItem>& items, int from, SwipeDirection direction);

// The groups shown now, topmost first.
std::vector<FocusGroup*> ShownFocusGroups(const std::vector<CanvasLayout>& canvases);

enum class FocusKey { None, Up, Down, Left, Right, Press, Back };
// Arrows and the d-pad move, Return (and the keypad's Enter) and the pad's A press, Escape
// and the pad's B go back.
FocusKey FocusKeyFor(std::string_view name);

}  // namespace lr
