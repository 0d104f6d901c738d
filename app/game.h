#pragma once
// The game as a program runs it: the engine services, the scene host and the scenes.

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/ads/local_rewarded_video.h"
#include "engine/anim/animation_stage.h"
#include "engine/audio/openal_audio.h"
#include "engine/input/input_stage.h"
#include "engine/physics/bullet_physics.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/visibility.h"
#include "engine/text/text.h"
#include "engine/ui/ui_system.h"
#include "engine/store/local_clock.h"
#include "engine/window/window.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"

namespace lr::app {

class Game {
 public:
  // Opens the data folder and the store, builds the services and loads the first scene.
  static std::unique_ptr<Game> Create(const Options& options, std::string* error);
  ~Game();

  void RunFrame() { world_->RunFrame(frameSeconds_); }
  void RunFrame(float realSeconds) { world_->RunFrame(realSeconds); }  // windowed: real frame time
  float frameSeconds() const { return frameSeconds_; }
  int fps() const { return fps_; }

  World& world() { return *world_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  KeyValueStore& store() { return *store_; }
  LocalClock& clock() { return clock_; }
  DataFolder& data() { return *data_; }
  Window* window() { return window_.get(); }         // null unless windowed
  Renderer* renderer() { return renderer_.get(); }   // null unless drawing (windowed or --render)
  UiSystem& ui() { return *ui_; }
  LocalRewardedVideo& ads() { return *ads_; }

 private:
  Game() = default;

  int fps_ = 60;
  float frameSeconds_ = 1.0f / 60.0f;
  std::unique_ptr<DataFolder> data_;
  std::unique_ptr<KeyValueStore> store_;
  LocalClock clock_;
  Random random_;
  Input input_;
  Screen screen_;
  Services services_;
  std::unique_ptr<OpenAlAudio> audio_;
  std::unique_ptr<TextEngine> text_;  // labels draw from it; only when the game draws
  std::unique_ptr<World> world_;
  std::unique_ptr<InputStage> inputStage_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<BulletPhysics> physics_;
  std::unique_ptr<AnimationStage> animationStage_;
  std::unique_ptr<LocalRewardedVideo> ads_;  // no ad network on desktop: a local video card
  // Drawing: the context (window or offscreen) outlives the renderer that uses it.
  std::unique_ptr<Window> window_;
  std::unique_ptr<OffscreenContext> offscreen_;
  std::unique_ptr<VisibilityStage> visibility_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace lr::app
