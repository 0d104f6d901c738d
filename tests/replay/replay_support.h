#pragma once
// Replays on the real game, headless: record a bot's session, play a replay back.

#include <memory>
#include <string>

#include "app/bot.h"
#include "app/game.h"
#include "app/replay_play.h"
#include "app/replay_record.h"
#include "tests/store/temp_dir.h"

namespace lr::app::test {

struct Played {
  ReplayStatus status = ReplayStatus::Damaged;
  std::string message;
  std::int64_t frames = 0;
};

// Plays the replay to its end (or the first difference) in a fresh game of its own.
inline Played PlayBack(const Replay& replay) {
  lr::test::TempDir folder;
  Options shown;
  shown.headless = true;
  std::string error;
  std::unique_ptr<ReplayPlayer> player;
  std::unique_ptr<Game> game = Game::Create(
      ReplayGameOptions(replay, shown, folder.Path()), &error,
      [&](Game& g) { player = std::make_unique<ReplayPlayer>(g, replay); }, false);
  if (!game) return {ReplayStatus::Damaged, error, 0};
  while (player->Step() == ReplayStatus::Playing) {}
  Played played{player->status(), player->message(), player->frame()};
  game.reset();
  return played;
}

// A game in `folder` where the bot plays `runs` runs (at most `minutes` of game time).
inline std::unique_ptr<Game> BotSession(const std::filesystem::path& folder, std::uint64_t seed, int runs,
                                        double minutes) {
  Options options;
  options.headless = true;
  options.dataDir = folder;
  options.seed = seed;
  std::string error;
  std::unique_ptr<Game> game = Game::Create(options, &error);
  if (!game) return nullptr;
  Bot bot(*game, {.runs = runs, .minutes = minutes});
  while (!bot.finished()) {
    bot.BeforeFrame();
    game->RunFrame();
  }
  return game;
}

}  // namespace lr::app::test
