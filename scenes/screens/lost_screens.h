#pragma once
// The interface's screens of a run's end: the revive offer, the game-over panel and the
// new-high-score screen with the player's character, and the leading zeros of the in-run
// counters. Same look as the rest of the interface (ui_kit.h).

#include <vector>

#include "platform/object.h"
#include "scenes/screens/ui_kit.h"

namespace lr {
class UImanager;
}

namespace scenes::screens {

// Under the interface's canvas, after the in-run display (they draw over it). The character
// stage hangs in front of the following camera ("maincamera"), when the scene has one.
void BuildRunEndScreens(const Kit& kit, lr::GameObject& canvas, lr::UImanager& flow);
void ListRunEndArt(std::vector<lr::Picture>& out);  // the pictures these screens share

}  // namespace scenes::screens
