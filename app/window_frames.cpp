/*
 * Advances the game by one displayed frame per call, feeding it the real time since the previous
 * call, and returns false when the caller's loop should end.
 */
#include "app/window_frames.h"

#include <algorithm>

#include "app/replay_watch.h"
#include "engine/window/window.h"

namespace lr::app {

WindowFrames::WindowFrames(Game& game, std::optional<double> runSeconds, Bot* bot)
    : game_(game),
      window_(*game.window()),
      runSeconds_(runSeconds),
      bot_(bot),
      pacer_(static_cast<float>(game.fps()), window_.vsync(), window_.refreshRate()),
      last_(std::chrono::steady_clock::now()) {}

bool WindowFrames::Frame() {
  if (game_.world().quitRequested() || !window_.PumpEvents() || (runSeconds_ && ran_ >= *runSeconds_) ||
      (bot_ && bot_->finished())) {
    // Of the reasons to stop, only a quit requested through the world is announced to it here.
    if (game_.world().quitRequested()) game_.world().SendAppQuit();
    return false;
  }
  if (bot_) bot_->BeforeFrame();
  const auto now = std::chrono::steady_clock::now();
  const float seconds = std::min(std::chrono::duration<float>(now - last_).count(), 0.1f);
  last_ = now;
  game_.RunFrame(seconds);
  window_.SwapBuffers();
#ifndef __EMSCRIPTEN__
  pacer_.FrameShown();  // the browser paces the page's frames
#endif
  // Adds the capped step, so runSeconds_ is measured in time given to the game: a 2 s stall adds
  // 0.1 s.
  ran_ += seconds;
  KeptRuns* kept = game_.keptRuns();
  if (kept && kept->PlayPending(&window_)) last_ = std::chrono::steady_clock::now();  // watching is not game time
  return true;
}

}  // namespace lr::app
