#pragma once
// The menu's intro set `mapitro`, shown behind the title and the menu: the guard "CSSidie"
// standing by the start line, and two trains crossing the line ahead on a track of their own
// ("Shipmuvingleft" always, "Shipmuvingright" from the run's start). The whole set,
// "mapitroativer", goes once the run is under way. Nothing in it is solid.

namespace lr {
class World;
class mapitro;
}  // namespace lr

namespace scenes::track {

inline constexpr float kIntroCrossingZ = 90.0f;  // where the trains cross the road

lr::mapitro& BuildIntroSet(lr::World& world);

}  // namespace scenes::track
