#pragma once
// The game as a program runs it: the engine, the scenes, and the first scene loaded.

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/assembly/engine.h"

namespace lr::app {

class Game {
 public:
  // Opens the data folder and the store, assembles the engine and loads the first scene.
  static std::unique_ptr<Game> Create(const Options& options, std::string* error);

  void RunFrame() { engine_->world().RunFrame(frameSeconds_); }
  void RunFrame(float realSeconds) { engine_->world().RunFrame(realSeconds); }  // windowed: real frame time
  float frameSeconds() const { return frameSeconds_; }
  int fps() const { return fps_; }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  Input& input() { return engine_->input(); }
  Screen& screen() { return engine_->screen(); }
  KeyValueStore& store() { return engine_->store(); }
  LocalClock& clock() { return engine_->clock(); }
  DataFolder& data() { return engine_->data(); }
  Window* window() { return engine_->window(); }        // null unless windowed
  Renderer* renderer() { return engine_->renderer(); }  // null unless drawing (windowed or --render)
  UiSystem& ui() { return *engine_->ui(); }
  LocalRewardedVideo& ads() { return *engine_->ads(); }

 private:
  Game() = default;

  int fps_ = 60;
  float frameSeconds_ = 1.0f / 60.0f;
  std::unique_ptr<Engine> engine_;
};

}  // namespace lr::app
