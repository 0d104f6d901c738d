#pragma once
// The upgrade and consumables shop `shoppanel` with its two tabs, the menu's buttons that open
// it and the menu's board popup. Same look as the rest of the interface (ui_kit.h).

#include "platform/object.h"
#include "scenes/screens/ui_kit.h"

namespace lr {
class UImanager;
}

namespace scenes::screens {

// Under the interface's canvas after the menu and the settings, so the shop draws over both.
// Returns the earn-coins tab's body: an empty object under its status line, filling the rest
// of the tab, where the promotion list and the video button go.
lr::GameObject& BuildShop(const Kit& kit, lr::GameObject& canvas, lr::UImanager& flow);

// The menu's shop button `btnopenshopinthemain` and board button `btnbuyvan`.
void AddShopButtons(const Kit& kit, lr::GameObject& menu, lr::UImanager& flow);

}  // namespace scenes::screens
