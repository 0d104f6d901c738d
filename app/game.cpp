#include "app/game.h"

#include "app/replay_record.h"
#include "app/replay_watch.h"
#include "engine/ui/ui_query.h"
#include "scenes/scenes.h"
#include "scenes/sounds/sounds.h"

namespace lr::app {

std::unique_ptr<Game> Game::Create(const Options& options, std::string* error,
                                   const std::function<void(Game&)>& beforeFirstScene, bool record) {
  scenes::sounds::StartMakingSounds();  // beside the engine's start; the first scene waits for the rest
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

  if (UiSystem* ui = game->engine_->ui()) {
    // The pause key (Esc and the gamepad's Start at first) presses the in-run pause button when it is shown.
    Game* g = game.get();
    ui->onPause = [g] {
      const ClickTarget pause = FindClickTarget(g->world(), g->screen(), "pause");
      if (pause.status == ClickStatus::Ok) g->input().Script(TapTrack(pause.centre));
    };
  }
  scenes::RegisterScenes(game->world());
  if (beforeFirstScene) beforeFirstScene(*game);
  if (record) {
    game->recorder_ = std::make_unique<SessionRecorder>(*game->engine_, options.seed, options.fps);
    game->keptRuns_ = std::make_unique<KeptRuns>(game->data());
    game->engine_->services().runs = game->keptRuns_.get();
  }
  if (game->recorder_) game->recorder_->BeginSceneLoad();
  game->world().LoadNow("mainlv");
  if (game->recorder_) game->recorder_->EndSceneLoad("mainlv", false);
  return game;
}

Game::~Game() {
  if (engine_) engine_->services().runs = nullptr;  // none when the engine could not be made
  recorder_.reset();  // gives the engine its own store back before the scene goes
}

void Game::RunFrame(float realSeconds) {
  if (recorder_) recorder_->BeforeFrame(realSeconds);
  engine_->world().RunFrame(realSeconds);
  if (recorder_) recorder_->AfterFrame();
}

void Game::LoadSceneNow(int buildIndex) {
  World& world = engine_->world();
  if (recorder_) recorder_->BeginSceneLoad();
  world.LoadNow(buildIndex);
  if (recorder_) recorder_->EndSceneLoad(world.sceneName(), true);
}

}  // namespace lr::app
