// Recording and replaying on the real game: a bot's session replays to its last check; a
// replay that goes another way stops at the first check that differs, naming the frame; the
// last and best runs are kept in the data folder; a replay never touches a profile.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/replay/replay_support.h"

namespace lr::app {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(ReplayGame, ABotSessionReplaysToItsLastCheck) {
  lr::test::TempDir folder;
  std::unique_ptr<Game> game = test::BotSession(folder.Path(), 5, 1, 1.0);
  ASSERT_TRUE(game);
  game->store().SetInt("coin", 4321);  // between frames, as the console writes
  game->RunFrame();
  const Replay replay = game->recorder()->Snapshot(0);
  game.reset();
  ASSERT_GT(replay.checks.size(), 10u);
  ASSERT_FALSE(replay.runs.empty());
  EXPECT_GT(replay.runs.front().end, replay.runs.front().start);

  const test::Played played = test::PlayBack(replay);
  EXPECT_EQ(played.status, ReplayStatus::Finished) << played.message;
  EXPECT_EQ(played.frames, replay.frameCount);
}

TEST(ReplayGame, AReplayThatGoesAnotherWayStopsAtTheFirstCheckThatDiffers) {
  lr::test::TempDir folder;
  std::unique_ptr<Game> game = test::BotSession(folder.Path(), 2, 1, 0.5);
  ASSERT_TRUE(game);
  const Replay recorded = game->recorder()->Snapshot(0);
  game.reset();
  ASSERT_GT(recorded.checks.size(), 8u);

  Replay tampered = recorded;
  tampered.checks[5].coins += 1;
  const test::Played coins = test::PlayBack(tampered);
  EXPECT_EQ(coins.status, ReplayStatus::Differs);
  EXPECT_EQ(coins.frames, recorded.checks[5].frame);
  EXPECT_NE(coins.message.find("frame " + std::to_string(recorded.checks[5].frame) + " "), std::string::npos)
      << coins.message;
  EXPECT_NE(coins.message.find("coins (recorded"), std::string::npos) << coins.message;

  // Another seed: the road is another, caught by a check.
  Replay otherSeed = recorded;
  otherSeed.seed = 99;
  const test::Played seeded = test::PlayBack(otherSeed);
  EXPECT_EQ(seeded.status, ReplayStatus::Differs) << seeded.message;
  EXPECT_LT(seeded.frames, recorded.frameCount);
}

TEST(ReplayGame, TheLastAndTheBestRunAreKeptWhenARunEnds) {
  lr::test::TempDir folder;
  std::unique_ptr<Game> game = test::BotSession(folder.Path(), 3, 2, 3.0);
  ASSERT_TRUE(game);
  const std::vector<RunMark> runs = game->recorder()->runs();
  game.reset();
  ASSERT_GE(runs.size(), 2u);
  std::string error;
  const std::optional<Replay> last = DecodeReplay(ReadBytes(folder / kLastRunFile), &error);
  ASSERT_TRUE(last) << error;
  EXPECT_EQ(last->frameCount, runs.back().end);  // the session up to the run's end
  EXPECT_EQ(last->showFrom, runs.back().start - 2 * last->fps);
  const std::optional<Replay> best = DecodeReplay(ReadBytes(folder / kBestRunFile), &error);
  ASSERT_TRUE(best) << error;
  const int bestScore = std::max(runs[0].score, runs[1].score);
  EXPECT_EQ(best->runs.back().score, bestScore);
  EXPECT_EQ(test::PlayBack(*last).status, ReplayStatus::Finished);
}

TEST(ReplayGame, ADamagedBestRunIsMovedAsideAndReplaced) {
  lr::test::TempDir folder;
  { std::ofstream(folder / kBestRunFile) << "LRREPLAY but no more"; }
  std::unique_ptr<Game> game = test::BotSession(folder.Path(), 1, 1, 2.0);
  ASSERT_TRUE(game);
  game.reset();
  EXPECT_EQ(ReadBytes(folder / (std::string(kBestRunFile) + ".bad")), "LRREPLAY but no more");
  std::string error;
  EXPECT_TRUE(DecodeReplay(ReadBytes(folder / kBestRunFile), &error)) << error;
}

TEST(ReplayGame, AReplayPlaysOnACopyOfTheProfileAndKeepsNothing) {
  lr::test::TempDir folder;
  std::unique_ptr<Game> game = test::BotSession(folder.Path(), 4, 1, 1.0);
  ASSERT_TRUE(game);
  const Replay replay = game->recorder()->Snapshot(0);
  game.reset();
  ASSERT_FALSE(replay.profile.empty());

  // The replay's own game: its profile is the recorded copy, its folder holds no profile
  // writes and no kept runs.
  lr::test::TempDir replayFolder;
  Options shown;
  shown.headless = true;
  std::string error;
  std::unique_ptr<ReplayPlayer> player;
  std::unique_ptr<Game> replaying = Game::Create(
      ReplayGameOptions(replay, shown, replayFolder.Path()), &error,
      [&](Game& g) { player = std::make_unique<ReplayPlayer>(g, replay); }, false);
  ASSERT_TRUE(replaying) << error;
  while (player->Step() == ReplayStatus::Playing) {}
  EXPECT_EQ(player->status(), ReplayStatus::Finished) << player->message();
  EXPECT_EQ(replaying->engine().store().Get("coin"), std::nullopt);  // the disk store saw nothing
  EXPECT_FALSE(std::filesystem::exists(replayFolder / kLastRunFile));
  EXPECT_FALSE(std::filesystem::exists(replayFolder / kBestRunFile));
  replaying.reset();
}

}  // namespace
}  // namespace lr::app
