#pragma once
// The interface's panels around a run: the power-up timer bars, the pause panel with its
// 3-2-1 countdown, the mystery box with its sparkle, the first run's swipe hints and the
// title's flying letters. Same look as the rest of the interface (ui_kit.h).

#include <vector>

#include "platform/object.h"
#include "scenes/screens/ui_kit.h"

namespace lr {
class UImanager;
}

namespace scenes::screens {

// Under the interface's canvas, after the title (the letters fly over it) and before the menu
// and the settings, which the pause panel opens over itself. Binds the in-run display's pause
// button and puts the box's animation on the controller's object.
void BuildPlayPanels(const Kit& kit, lr::GameObject& canvas, lr::UImanager& flow);
void ListPanelArt(std::vector<lr::Picture>& out);  // the pictures these panels share

}  // namespace scenes::screens
