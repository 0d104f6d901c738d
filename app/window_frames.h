#pragma once
// The window's loop, one frame a call: events, one frame of real time (a long stall counts as
// 0.1 s), the swap, the pace (vsync, else a sleep to --fps). Frame() is false once the window
// closes, the run's seconds are over or the bot is done. The desktop calls it in a loop; in
// the web page the browser calls it once per animation frame and paces it itself.

#include <chrono>
#include <optional>

#include "app/bot.h"
#include "app/game.h"
#include "engine/window/frame_pacer.h"

namespace lr::app {

class WindowFrames {
 public:
  WindowFrames(Game& game, std::optional<double> runSeconds, Bot* bot);
  bool Frame();

 private:
  Game& game_;
  Window& window_;
  const std::optional<double> runSeconds_;
  Bot* const bot_;
  FramePacer pacer_;
  std::chrono::steady_clock::time_point last_;
  double ran_ = 0.0;
};

}  // namespace lr::app
