#include "app/game.h"

#include "engine/ui/ui_query.h"
#include "scenes/scenes.h"

namespace lr::app {

std::unique_ptr<Game> Game::Create(const Options& options, std::string* error) {
  std::unique_ptr<Game> game(new Game());
  game->fps_ = options.fps;
  game->frameSeconds_ = 1.0f / static_cast<float>(options.fps);

  EngineOptions engine;
  engine.dataFolder = options.dataDir ? *options.dataDir : DefaultDataFolder();
  engine.display = !options.headless;
  engine.audioDevice = !options.headless;
  engine.offscreen = options.headless && options.render;
  engine.seed = options.seed;
  engine.screenWidth = options.screenWidth;
  engine.screenHeight = options.screenHeight;
  if (options.screenGiven) {
    engine.windowWidth = options.screenWidth;
    engine.windowHeight = options.screenHeight;
  }
  engine.framesPerSecond = static_cast<float>(options.fps);
  engine.serviceSettings = ShippedServiceSettingsPath();
  engine.multisample = options.antialias ? 4 : 1;
  game->engine_ = Engine::Create(engine, error);
  if (!game->engine_) return nullptr;

  if (Window* window = game->engine_->window()) {
    // Esc and the gamepad's Start press the in-run pause button when it is shown.
    Game* g = game.get();
    window->SetPauseButton([g] {
      const ClickTarget pause = FindClickTarget(g->world(), g->screen(), "pause");
      if (pause.status == ClickStatus::Ok) g->input().Script(TapTrack(pause.centre));
    });
  }
  scenes::RegisterScenes(game->world());
  game->world().LoadNow("mainlv");
  return game;
}

}  // namespace lr::app
