#pragma once
// The game scene's interface: the game-flow controller `UImanager` on the interface canvas,
// with the loading screen, the title, the main menu with its counters, the in-run display
// and the settings panel, in English and Arabic.
//
// Call it from the game scene's builder after the profile store, the sound manager with its
// sources, the scene selections (`GameManager`, which takes the translatable labels) and
// the camera rig ("camerafolow"): the controller is created after them and finds them when
// it starts. The music button mutes the source "backgroud", the sound button the click
// source "Uiclick".

#include "platform/world.h"

namespace lr {
class UImanager;
}

namespace scenes::screens {

// Widget names are the controller's field names; each button is named after the operation
// it calls.
lr::UImanager& BuildInterface(lr::World& world);

}  // namespace scenes::screens
