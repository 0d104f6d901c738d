#pragma once
// The game as a program runs it: the engine, the scenes, and the first scene loaded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/options.h"
#include "engine/assembly/engine.h"

namespace lr::app {

class SessionRecorder;
class KeptRuns;

class Game {
 public:
  // Opens the data folder and the store, assembles the engine and loads the first scene.
  // `beforeFirstScene` runs just before that load (a replay sets itself up there). Unless
  // `record` is false, the session is recorded from that load on (replays.h).
  static std::unique_ptr<Game> Create(const Options& options, std::string* error,
                                      const std::function<void(Game&)>& beforeFirstScene = {}, bool record = true);
  ~Game();

  void RunFrame() { RunFrame(frameSeconds_); }
  void RunFrame(float realSeconds);  // windowed: real frame time
  void LoadSceneNow(int buildIndex);  // between frames (the console)
  float frameSeconds() const { return frameSeconds_; }
  int fps() const { return fps_; }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  Input& input() { return engine_->input(); }
  Screen& screen() { return engine_->screen(); }
  KeyValueStore& store() { return *engine_->services().store; }  // the profile as the game sees it
  LocalClock& clock() { return engine_->clock(); }
  DataFolder& data() { return engine_->data(); }
  Window* window() { return engine_->window(); }        // null unless windowed
  Renderer* renderer() { return engine_->renderer(); }  // null unless drawing (windowed or --render)
  UiSystem& ui() { return *engine_->ui(); }
  LocalRewardedVideo& ads() { return *engine_->ads(); }
  SessionRecorder* recorder() { return recorder_.get(); }  // null when not recording
  KeptRuns* keptRuns() { return keptRuns_.get(); }         // null when not recording

 private:
  Game() = default;

  int fps_ = 60;
  float frameSeconds_ = 1.0f / 60.0f;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::unique_ptr<KeptRuns> keptRuns_;
};

}  // namespace lr::app
