#pragma once
// The track of the game scene: its templates (obstacles, road pieces, coins, effects) and its
// scene objects (segments, the start of the line, the tutorial road and the generator).

namespace lr {
class GameObject;
class Makesupway;
class World;
}  // namespace lr

namespace scenes::track {

// Registers every template the track creates from (obstacles, road pieces, coins, items); safe
// to call again.
void RegisterTrackTemplates(lr::World& world);

// Lays the track's objects into the scene being built and returns its generator, named
// "Makesupway", which lays the road from z = 0 once it starts. Calls RegisterTrackTemplates.
lr::Makesupway& BuildTrack(lr::World& world);

// The visibility volumes travelling with the runner (scenes/track/volumes.h): call with the
// runner's object once it is built.
void BuildRunnerVolumes(lr::World& world, lr::GameObject& runner);

}  // namespace scenes::track
