#pragma once
// The game's scenes, registered with the scene host in build order.

namespace lr {
class World;
}

namespace scenes {

void RegisterScenes(lr::World& world);

}  // namespace scenes
