#include "app/game.h"

#include "engine/store/sqlite_store.h"
#include "engine/ui/ui_query.h"
#include "platform/log.h"
#include "scenes/scenes.h"

namespace lr::app {

std::unique_ptr<Game> Game::Create(const Options& options, std::string* error) {
  std::unique_ptr<Game> game(new Game());
  game->fps_ = options.fps;
  game->frameSeconds_ = 1.0f / static_cast<float>(options.fps);

  const std::filesystem::path folder = options.dataDir ? *options.dataDir : DefaultDataFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot make the data folder " + folder.string() + ": " + ec.message();
    return nullptr;
  }
  game->data_ = std::make_unique<DataFolder>(folder);
  std::string storeError;
  game->store_ = SqliteStore::Open(folder / "profile.sqlite", &storeError);
  if (!game->store_) {
    *error = "cannot open the profile store: " + storeError;
    return nullptr;
  }

  game->random_.Seed(options.seed);
  game->screen_.width = options.screenWidth;
  game->screen_.height = options.screenHeight;

  Services& s = game->services_;
  s.random = &game->random_;
  s.store = game->store_.get();
  s.data = game->data_.get();
  s.clock = &game->clock_;
  s.input = &game->input_;
  s.screen = &game->screen_;
  game->audio_ = std::make_unique<OpenAlAudio>(AudioOptions{.device = {}, .nullBackend = options.headless});
  s.audio = game->audio_.get();
  if (!options.headless || options.render) {
    game->text_ = TextEngine::Create(error);  // labels draw from it
    if (!game->text_) return nullptr;
  }
  game->world_ = std::make_unique<World>(s);

  // The frame's stages, in frame order.
  game->inputStage_ = std::make_unique<InputStage>(game->input_);
  game->world_->AddStage(game->inputStage_.get());
  game->ui_ = std::make_unique<UiSystem>(*game->world_, game->input_, game->screen_, game->text_.get());
  game->world_->AddStage(game->ui_.get());
  game->physics_ = CreatePhysics(*game->world_);
  s.physics = game->physics_.get();
  game->animationStage_ = std::make_unique<AnimationStage>(*game->world_);
  game->world_->AddStage(game->animationStage_.get());
  game->ads_ = std::make_unique<LocalRewardedVideo>(*game->world_);
  s.ads = game->ads_.get();
  game->world_->AddStage(game->ads_.get());
  // Last: its drawing-time pass delivers the ends of colliders the frame removed.
  game->world_->AddStage(game->physics_.get());

  // After the physics' drawing-time pass, so both read the frame's last state: the visibility
  // hooks in every run; drawing in a window, or offscreen with --headless --render.
  game->visibility_ = std::make_unique<VisibilityStage>(*game->world_);
  game->world_->AddStage(game->visibility_.get());
  if (!options.headless) {
    game->window_ = Window::Create(WindowOptions{}, error);
    if (!game->window_) return nullptr;
    game->window_->Attach(*game->world_, game->input_, game->screen_);  // the screen takes the window's pixel size
    game->window_->SetFramesPerSecond(static_cast<float>(game->fps_));
    // Esc and the gamepad's Start press the in-run pause button when it is shown.
    Game* g = game.get();
    game->window_->SetPauseButton([g] {
      const ClickTarget pause = FindClickTarget(g->world(), g->screen(), "pause");
      if (pause.status == ClickStatus::Ok) g->input().Script(TapTrack(pause.centre));
    });
  } else if (options.render) {
    game->offscreen_ = OffscreenContext::Create(error);
    if (!game->offscreen_) return nullptr;
  }
  if (game->window_ || game->offscreen_) {
    // Offscreen, a frame is drawn only when a screenshot reads it: long headless runs stay fast.
    game->renderer_ = Renderer::Create(*game->visibility_, game->screen_,
                                       game->window_ ? RenderOutput::Window : RenderOutput::OnDemand, error);
    if (!game->renderer_) return nullptr;
    game->world_->AddStage(game->renderer_.get());
    game->ui_->SetDrawing(true);  // its draw list, built in its drawing turn, goes over the scene
    game->renderer_->SetInterface(&game->ui_->drawList());
  }

  scenes::RegisterScenes(*game->world_);
  game->world_->LoadNow("mainlv");
  return game;
}

Game::~Game() {
  world_.reset();  // components go before the services they use
}

}  // namespace lr::app
