#pragma once
// The controls panel (screens/Controls.h): a row a move, with its two keys and its gamepad
// button, a line for what happened, reset and done. Over the settings, which open it.

#include "platform/object.h"
#include "scenes/screens/ui_kit.h"

namespace lr {
class Controls;
}

namespace scenes::screens {

// Under the interface's canvas, after the settings.
lr::Controls& BuildControls(const Kit& kit, lr::GameObject& canvas);
// The settings card's "CONTROLS" button, bottom left beside DONE.
void AddControlsButton(const Kit& kit, lr::GameObject& card, lr::Controls& controls);

}  // namespace scenes::screens
