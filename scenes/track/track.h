#pragma once
// The track of the game scene: its templates (obstacles, road pieces, coins, effects) and its
// scene objects (segments, the start of the line, the tutorial road and the generator).

namespace lr {
class Makesupway;
class World;
}  // namespace lr

namespace scenes::track {

// Registers every template the track creates from; safe to call again.
void RegisterTrackTemplates(lr::World& world);

// Lays the track's objects into the scene being built and returns its generator, named
// "Makesupway", which lays the road from z = 0 once it starts. Calls RegisterTrackTemplates.
lr::Makesupway& BuildTrack(lr::World& world);

}  // namespace scenes::track
