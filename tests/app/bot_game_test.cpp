// The bot on the real game: the same seed and the same input give the same run twice, and on
// a fresh profile it gets through the tutorial road's obstacles and on past the patterns.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/bot.h"
#include "app/game.h"
#include "chaser_camera/Camerafolow.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"
#include "tests/store/temp_dir.h"
#include "track/goodCPU.h"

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

// Found by the soak: after a restart in place coins piled up behind the runner, as the run's
// end had switched the visibility volume off (and closed the camera's far clip) and nothing
// switched them back.
TEST(BotGame, ARestartInPlaceRunsWithTheVisibilityVolumeOnAndClearsWhatFallsBehind) {
  test::TempDir folder;
  Options options;
  options.headless = true;
  options.dataDir = folder.Path();
  options.seed = 4;  // its first run ends within a game minute
  std::string error;
  std::unique_ptr<Game> game = Game::Create(options, &error);
  ASSERT_TRUE(game) << error;
  Bot bot(*game, {.runs = 2, .minutes = 0});
  const auto play = [&](const auto& until, double seconds) {
    const double end = game->world().time().time + seconds;
    while (!until() && game->world().time().time < end) {
      bot.BeforeFrame();
      game->RunFrame();
    }
  };
  play([&] { return !bot.runs().empty(); }, 1200.0);
  ASSERT_EQ(bot.runs().size(), 1u) << "the first run ended";
  play([&] { return Playermuving::isplay; }, 30.0);
  ASSERT_TRUE(Playermuving::isplay) << "restarted in place";
  play([] { return false; }, 3.0);

  const goodCPU* volume = goodCPU::intance.get();
  ASSERT_TRUE(volume);
  const Collider* trigger = volume->gameObject().GetComponent<Collider>();
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(trigger->enabled());
  const Camerafolow* follow = Camerafolow::camfolowplayer.get();
  ASSERT_TRUE(follow);
  EXPECT_EQ(follow->gameObject().GetComponent<Camera>()->farClipPlane, 100.0f);

  play([&] { return bot.runs().size() == 2u; }, 60.0);
  const Playermuving* runner = Playermuving::player.get();
  ASSERT_TRUE(runner);
  const float z = runner->transform().position().z;
  int behind = 0;
  for (const GameObject* root : game->world().roots())
    if (root->CompareTag("coin") && root->transform().position().z < z - 30.0f) ++behind;
  // The few laid where the restart put the runner back go at the run's end; without the volume
  // every coin laid in the new run stayed.
  EXPECT_LT(behind, 20) << "coins left standing more than 30 behind the runner";
}

TEST(BotGame, BetweenRunsTheBotSpendsItsCoinsOnTheCheapestUpgradesItCanPay) {
  test::TempDir folder;
  Options options;
  options.headless = true;
  options.dataDir = folder.Path();
  options.seed = 4;  // its first run ends within a game minute
  std::string error;
  std::unique_ptr<Game> game = Game::Create(options, &error);
  ASSERT_TRUE(game) << error;
  game->store().SetInt("coin", 2000);
  game->store().SetInt("itemfly", 1);  // its next level costs 1500: the others come first
  Bot bot(*game, {.runs = 2, .minutes = 0});
  const double end = game->world().time().time + 1500.0;
  while (bot.runs().size() < 2u && game->world().time().time < end) {
    bot.BeforeFrame();
    game->RunFrame();
  }
  ASSERT_EQ(bot.runs().size(), 2u) << bot.Summary();
  // The first run's coins added to the 2000: at least the three levels at 500 were bought.
  EXPECT_GE(bot.upgradesBought(), 3) << bot.Summary();
  for (const char* key : {"giay", "magnet", "x2"}) EXPECT_GE(game->store().GetInt(key), 1) << key;
}

}  // namespace
}  // namespace lr::app
