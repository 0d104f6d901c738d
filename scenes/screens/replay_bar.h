#pragma once
// The bar over a replay: leave, pause and the speed (1x, 2x, 4x), across the bottom of the
// screen. It belongs to the viewer, not to the replayed game: it takes no press from the
// game's pointer (the viewer's taps reach it by where they fall, see ReplayBarZone), and it
// stays across the replayed game's scene loads.

#include <cstddef>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace scenes::screens {

struct ReplayBar {
  lr::GameObject* root = nullptr;
  lr::Label* pause = nullptr;  // "PAUSE" or "PLAY"
  lr::Label* speed = nullptr;  // "1x", "2x", "4x"
  std::size_t objects = 0; // objects the bar adds to the world
  bool arabic = false;
};

enum class ReplayBarZone { None, Leave, Pause, Speed };

ReplayBar BuildReplayBar(lr::World& world, bool arabic);
void ShowReplayState(ReplayBar& bar, bool paused, int speed);
// Which control a press at a point (screen pixels, origin bottom left) falls on.
ReplayBarZone ReplayBarZoneAt(const lr::Screen& screen, lr::Vec2 point, bool arabic);

}  // namespace scenes::screens
