#pragma once
// The game's state as replays check it: the runner, the guard, the score, the coins and the
// live objects after a frame.

#include <cstdint>
#include <string>

#include "app/replay_file.h"
#include "platform/world.h"

namespace lr::app {

StateCheck ReadStateCheck(const World& world, std::int64_t frame);
// What differs between a recorded check and the replayed one, as a short phrase
// ("score (recorded 120, replayed 125) and coins (...)"); empty when they agree.
std::string DescribeDifference(const StateCheck& recorded, const StateCheck& replayed);

}  // namespace lr::app
