#pragma once
// The visibility volumes that travel with the runner, each on a child of the runner with a
// kinematic body of its own (so the runner's pickups never hear their overlaps):
//
//   "goodCPU"       from 15 behind the runner to 95 ahead, all lanes, from well below the
//                   road to above the flight trails: switches coins and items on, removes
//                   them and hides obstacles behind; with the coin glints "bum",
//                   "bumleft", "bumright"
//   "GoddCPUshow"   the same across, from 15 behind to 105 ahead: shows and removes items
//   "HidecoinEffct" a slab 4 to 14 behind the runner that hides the "hidecoin" markers

#include "platform/math.h"

namespace lr {
class GameObject;
class World;
}  // namespace lr

namespace scenes::track {

// Extents in the runner's own space (it never turns).
inline constexpr lr::Vec3 kVolumeCentre{0.0f, 5.0f, 40.0f};
inline constexpr lr::Vec3 kVolumeSize{24.0f, 44.0f, 110.0f};
inline constexpr lr::Vec3 kItemVolumeCentre{0.0f, 5.0f, 45.0f};
inline constexpr lr::Vec3 kItemVolumeSize{24.0f, 44.0f, 120.0f};
inline constexpr lr::Vec3 kHideVolumeCentre{0.0f, 5.0f, -9.0f};
inline constexpr lr::Vec3 kHideVolumeSize{24.0f, 44.0f, 10.0f};

// Builds the three volumes under `runner` and the glints, in the scene being built.
void BuildRunnerVolumes(lr::World& world, lr::GameObject& runner);

}  // namespace scenes::track
