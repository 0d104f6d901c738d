#pragma once
// The settings panel of the menu and the pause panel: the sound switch, the music and
// effects buttons, the language, the frame-rate readout, quitting. Same look as the rest of
// the interface (ui_kit.h).

#include "platform/object.h"
#include "scenes/screens/ui_kit.h"

namespace lr {
class Controls;
class UImanager;
}

namespace scenes::screens {

// Under the interface's canvas, over the menu; hidden until the settings button opens it.
// Its "Controls" button opens the controls panel.
void BuildSettings(const Kit& kit, lr::GameObject& canvas, lr::UImanager& flow, lr::Controls& controls);

}  // namespace scenes::screens
