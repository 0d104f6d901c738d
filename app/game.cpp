#include "app/game.h"

#include "engine/store/sqlite_store.h"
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
  // Last: its drawing-time pass delivers the ends of colliders the frame removed.
  game->world_->AddStage(game->physics_.get());

  scenes::RegisterScenes(*game->world_);
  game->world_->LoadNow("mainlv");
  return game;
}

Game::~Game() {
  world_.reset();  // components go before the services they use
}

}  // namespace lr::app
