#include "scenes/scenes.h"

#include "platform/world.h"

namespace scenes {

// The game scene: menu, shops and runs. Its contents arrive with the game's components.
static void BuildMainlv(lr::World& world) { world.CreateObject("mainmap"); }

void RegisterScenes(lr::World& world) { world.RegisterScene("mainlv", BuildMainlv); }

}  // namespace scenes
