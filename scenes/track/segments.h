#pragma once
// The road's segments: rails on sleepers over solid ground, fences, lamps and scenery beside
// the track so that speed shows. Each segment's root stands at its start and the road runs
// along its own +z.
//
//   "Map1"        80 long, town             "Map2"        80 long, station
//   "Map5"        80 long, works            "Map6hamcho"  80 long, cutting between walls
//   "map4"        80 long, a tunnel with the camera zone "backmap" and the scenery
//                 variants "tha1", "th2", "th3" (waterfalls by its mouth)
//   "makesupwaymap3"  the 40-long piece of the paired segments (a template), fields and trees
//   "mainmap"     the start of the line behind z = 0, where the runner waits on the menu
//   "maphd"       the tutorial road: its obstacles teach the four moves in the first 80 units
//
// The roots named "map4", "mainmap" and "maphd" are never hidden by the track's clean-up.

#include "platform/world.h"

namespace scenes::track {

inline constexpr float kSegmentLength = 80.0f;
inline constexpr float kPieceLength = 40.0f;
inline constexpr const char* kPieceTemplate = "makesupwaymap3";

void RegisterSegmentTemplates(lr::World& world);  // the 40-long piece

// Each builds one segment root at (0, 0, z), shown or hidden.
lr::GameObject& BuildMap1(lr::World& world, float z, bool shown);
lr::GameObject& BuildMap2(lr::World& world, float z, bool shown);
lr::GameObject& BuildMap5(lr::World& world, float z, bool shown);
lr::GameObject& BuildMap6hamcho(lr::World& world, float z, bool shown);
lr::GameObject& BuildMap4(lr::World& world, float z, bool shown);
lr::GameObject& BuildStartArea(lr::World& world);    // "mainmap"
lr::GameObject& BuildHowToPlay(lr::World& world);    // "maphd", hidden; needs the obstacle templates

}  // namespace scenes::track
