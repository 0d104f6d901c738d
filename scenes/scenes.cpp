#include "scenes/scenes.h"

#include "platform/world.h"
#include "scenes/mainlv.h"

namespace scenes {

void RegisterScenes(lr::World& world) { world.RegisterScene("mainlv", BuildMainlv); }

}  // namespace scenes
