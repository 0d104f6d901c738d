#pragma once
// The game scene "mainlv": menu, shops and runs.

namespace lr {
class World;
}

namespace scenes {

void BuildMainlv(lr::World& world);

}  // namespace scenes
