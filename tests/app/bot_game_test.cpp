// The bot on the real game: the same seed and the same input give the same run twice, and on
// a fresh profile it gets through the tutorial road's obstacles and on past the patterns.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/bot.h"
#include "app/game.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"
#include "tests/store/temp_dir.h"

namespace lr::app {
namespace {

struct Played {
  BotRun run{};
  long long frames = 0;
  int coinTotal = 0;   // the profile's coins after the run
  float runnerZ = 0.0f;
};

// A game on a fresh profile in its own folder, the bot playing one run (or the minutes).
Played Play(std::uint64_t seed, double minutes) {
  test::TempDir folder;
  Options options;
  options.headless = true;
  options.dataDir = folder.Path();
  options.seed = seed;
  std::string error;
  std::unique_ptr<Game> game = Game::Create(options, &error);
  EXPECT_TRUE(game) << error;
  if (!game) return {};
  Bot bot(*game, {.runs = 1, .minutes = minutes});
  while (!bot.finished()) {
    bot.BeforeFrame();
    game->RunFrame();
  }
  bot.Finish();
  Played played;
  EXPECT_EQ(bot.runs().size(), 1u) << bot.Summary();
  if (!bot.runs().empty()) played.run = bot.runs().front();
  played.frames = game->world().time().frameCount;
  const std::optional<StoreValue> coins = game->store().Get("coin");
  played.coinTotal = coins && std::holds_alternative<int>(*coins) ? std::get<int>(*coins) : -1;
  if (const Playermuving* runner = Playermuving::player.get()) played.runnerZ = runner->transform().position().z;
  return played;
}

TEST(BotGame, TheSameSeedPlaysTheSameRunTwice) {
  const Played a = Play(4, 1.5);
  const Played b = Play(4, 1.5);
  EXPECT_EQ(a.run.score, b.run.score);
  EXPECT_EQ(a.run.coins, b.run.coins);
  EXPECT_EQ(a.run.distance, b.run.distance);
  EXPECT_EQ(a.run.gameSeconds, b.run.gameSeconds);
  EXPECT_EQ(a.run.cause, b.run.cause);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.coinTotal, b.coinTotal);
  EXPECT_EQ(a.runnerZ, b.runnerZ);
  EXPECT_GT(a.run.score, 0);
}

TEST(BotGame, GetsThroughTheTutorialRoadAndThePatternsAfterIt) {
  // The tutorial road's twelve obstacles stand in its first 80 units; the patterns follow
  // every 80 or so.
  const Played played = Play(1, 1.0);
  EXPECT_GT(played.run.distance, 500.0f) << played.run.cause;
  EXPECT_GT(played.run.coins, 10);
}

}  // namespace
}  // namespace lr::app
