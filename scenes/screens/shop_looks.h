#pragma once
// The characters and boards shop `Canvatbuyshop`: two pages of icon strips in one scroll view
// that a finger drags and flings, the centre marker, the large preview of the centred item
// and the price / "SELECT" / "SELECTED" button; opened from the menu through the buy-menu
// switch `Showandhide`. Same look as the rest of the interface (ui_kit.h).

#include "platform/object.h"
#include "scenes/screens/ui_kit.h"

namespace lr {
class UImanager;
}

namespace scenes::screens {

inline constexpr float kLookSpacing = 300.0f;  // layout units between two icons of a strip

// Under the interface's canvas after the menu; adds the menu's button `backcameratobehigh`.
void BuildLooksShop(const Kit& kit, lr::GameObject& canvas, lr::UImanager& flow);

}  // namespace scenes::screens
